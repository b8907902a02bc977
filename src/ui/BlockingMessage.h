#pragma once

#include <QtGlobal>

class QString;
class QWidget;

// The platform's blocking message box: the caller goes on only once the operator has pressed
// OK. Screens reach it through ShowBlockingMessage, so a test can put a recorder in its place.
class IMessageBox
{
public:
    virtual ~IMessageBox() = default;
    virtual void showMessage(QWidget *parent, const QString &text) = 0;

protected:
    IMessageBox() = default;

private:
    Q_DISABLE_COPY_MOVE(IMessageBox)
};

// Makes box the one every later ShowBlockingMessage goes through; nullptr restores the modal
// message box. Returns the box installed until now (nullptr when it was the modal one).
IMessageBox *SetMessageBox(IMessageBox *box);

// Shows text over parent and returns when the operator has acknowledged it.
void ShowBlockingMessage(QWidget *parent, const QString &text);
