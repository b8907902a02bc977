#pragma once

#include <QWidget>

// What the terminal's dialogs share. A dialog is a window of its own over its owner's window
// (the owner may be a screen or a step frame): shown without blocking the code that shows it,
// but taking the input from the owner's window while it is up, as on the hand-held, where it
// covers the screen. A message that takes no input leaves the keyboard to its owner's window
// instead (leaveKeyboardToOwner). It answers once, closes, and then releases itself; whoever
// keeps a pointer to one keeps it in a QPointer. Released with its owner when that goes first.
class TermDialog : public QWidget
{
    Q_OBJECT

protected:
    TermDialog(QWidget *owner, QSize size, Qt::WindowFlags flags = {});

    // Marks the dialog answered; false when it had already answered, so a second touch that
    // arrives before the dialog has gone cannot answer again.
    bool takeAnswer();
    // takeAnswer, and on the first answer closes the dialog. It is released only once control
    // is back in the event loop, so a callback called after this can still read its controls.
    bool closeAnswered();

    // For a dialog without input of its own, before it is shown: the owner's window keeps the
    // keyboard, so a scan made while the dialog is up reaches the scan edit and runs as usual
    // (LeaveKeyboardTo the owner). Touches still reach its buttons.
    void leaveKeyboardToOwner();

    // Whether the window system (a window button, a key of its own) may close the dialog
    // before it has answered. A dialog whose caller waits for its answer says no; the
    // application quitting closes it all the same, without an answer.
    virtual bool mayCloseUnanswered() const { return true; }
    // Runs each time the dialog is opened.
    virtual void FormShow() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void centreOverOwner();

    bool FAnswered = false;
};
