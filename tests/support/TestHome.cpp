/*
 * Points HOME at a temporary folder and unsets XDG_CONFIG_HOME for the object's life, then
 * restores both in the destructor. settingsFile and settingsText resolve SettingsFilePath under
 * that home.
 */
#include "TestHome.h"

#include "SettingsStore.h"

#include <QFile>

TestHome::TestHome()
    : FOldHome(qgetenv("HOME")), FOldXdgConfig(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("HOME", FDir.path().toLocal8Bit());
    // user-dirs.dirs under the real config folder could move Documents elsewhere
    qunsetenv("XDG_CONFIG_HOME");
}

TestHome::~TestHome()
{
    qputenv("HOME", FOldHome);
    // An empty old value comes back as unset.
    if (FOldXdgConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", FOldXdgConfig);
}

QString TestHome::settingsFile() const
{
    return SettingsFilePath();
}

QByteArray TestHome::settingsText() const
{
    QFile f(settingsFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
