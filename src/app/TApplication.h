#pragma once

#include <QApplication>

// The application object. It is also the last net for errors: one that escaped the guard of
// the terminal's handlers (Guard.h) is shown here in the error dialog, and the application
// goes on with every screen as it was. SIGTERM and SIGINT quit it as the window system does,
// and while it quits no screen refuses to close or opens another (Quitting.h).
class TApplication final : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    bool guardedNotify(QObject *receiver, QEvent *event);
};
