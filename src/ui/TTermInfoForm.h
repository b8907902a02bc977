#pragma once

#include "MessageKind.h"
#include "ModalResult.h"
#include "TermDialog.h"

#include <functional>

class QLabel;
class QPushButton;

using TCallbackTermInfo = std::function<void(TModalResult result)>;

// The message dialog of the workflows, and with Si and No the yes/no question. Its buttons
// call the callback, when there is one, with their answer while the dialog is still up, and
// then close it. Its kind gives the picture: a warning by default, the information sign for
// a message that reports success. A message without callback leaves the keyboard to the screen behind it, so
// several may stand one over another while the operator goes on scanning; so does a message
// whose callback only follows its "Ok" up (leaveKeyboardToOwner). A warning shown while a scan
// is handled tells why the scan was not taken: that scan is refused.
class TTermInfoForm final : public TermDialog
{
    Q_OBJECT

public:
    explicit TTermInfoForm(QWidget *owner, TCallbackTermInfo callback = {},
                           TMessageKind kind = TMessageKind::Warning);

    // The message text; the caller sets it before showing the dialog.
    QLabel *LabelInfo() const { return FLabelInfo; }

    // Turns the message into a yes/no question, the warning sign or the question picture
    // beside it, and the text in the matching colour.
    void makeQuestion(bool warning);

    // For a message whose callback follows its "Ok" up (a redraw, closing a screen that has
    // nothing left to show) instead of waiting for it to go on: the scanner goes on meanwhile.
    using TermDialog::leaveKeyboardToOwner;

protected:
    bool mayCloseUnanswered() const override;
    void FormShow() override;

private:
    void ButtonOkClick();
    void ButtonSiClick();
    void ButtonNoClick();
    void answer(TModalResult result);

    QPushButton *addButton(const char *name, const QString &text, int x, void (TTermInfoForm::*handler)());

    TCallbackTermInfo callback;
    TMessageKind FKind;
    bool FQuestion = false;
    QLabel *FLabelInfo;
    QLabel *ImageAvviso;
    QLabel *ImageSi;
    QLabel *ImageNo;
    QLabel *ImageInfo;
    QWidget *Panel2;
    QPushButton *ButtonSi;
    QPushButton *ButtonOk;
    QPushButton *ButtonNo;
};

// Shows text in a new message dialog owned by owner, with only "Ok", and returns at once. In
// hand-held mode it stands in the message panel of owner's screen instead (MessagePanel.h),
// which leaves the screen's scan edit and texts in sight.
void ShowInfoMessage(QWidget *owner, const QString &text);
// The same, and once the operator has pressed "Ok", afterOk runs. The scanner goes on meanwhile:
// afterOk must not undo what the scans made while the message was up have done.
void ShowInfoMessage(QWidget *owner, const QString &text, std::function<void()> afterOk);

// Asks text in a new yes/no dialog owned by owner and returns at once; callback hears 6 for
// "Si" and 7 for "No". warning shows the question as a warning rather than a plain question.
void AskYesNo(QWidget *owner, const QString &text, bool warning, TCallbackTermInfo callback);
