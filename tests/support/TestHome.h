#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh, empty HOME for one test, so the settings file ("dati.ini" in the documents folder)
// lands in a folder of its own and a developer's real settings are never touched.
class TestHome
{
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;

    QString path() const { return FDir.path(); }
    // Full path of "dati.ini" as the terminal computes it.
    QString settingsFile() const;
    // The settings file's text, empty when it does not exist.
    QByteArray settingsText() const;

private:
    QTemporaryDir FDir;
    QByteArray FOldHome;
    QByteArray FOldXdgConfig;
};
