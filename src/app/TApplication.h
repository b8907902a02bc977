#pragma once

#include <QApplication>

// The application object. It is also the top-level error handler: an exception that no screen
// caught ends its event handler here and is shown in the error dialog, and the application
// goes on with every screen as it was.
class TApplication final : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
