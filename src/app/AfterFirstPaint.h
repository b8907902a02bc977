#pragma once

#include <QObject>

#include <functional>

// Runs work once the application has painted its first window, as soon as the event loop is
// free again: what the first screen does not need waits until it shows. Make it after the
// application object, which owns it.
class AfterFirstPaint final : public QObject
{
    Q_OBJECT

public:
    explicit AfterFirstPaint(std::function<void()> work);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> FWork;
};
