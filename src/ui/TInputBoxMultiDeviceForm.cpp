/*
 * Fills the small input dialog with message and starting text, and closes it on either button
 * before calling back.
 */
#include "TInputBoxMultiDeviceForm.h"

#include "Guard.h"
#include "HandHeld.h"

#include <QLabel>
#include <QLineEdit>

TInputBoxMultiDeviceForm::TInputBoxMultiDeviceForm(QWidget *owner, const QString &title, const QString &message,
                                                   const QString &text, TCallback callback)
    : SmallInputDialog(owner, HandHeld::InputBox, title, "Edit1"), CallBack(std::move(callback))
{
    label1()->setText(message);
    Edit1()->setText(text);
}

void TInputBoxMultiDeviceForm::ButtonOkClick()
{
    closeAndReport();
}

void TInputBoxMultiDeviceForm::ButtonAnnullaClick()
{
    Edit1()->clear();
    closeAndReport();
}

void TInputBoxMultiDeviceForm::closeAndReport()
{
    // Calls back only when closeAnswered reports the dialog closed. It runs a copy, so the
    // callback stays alive even if its call destroys the dialog and its CallBack member.
    if (closeAnswered() && CallBack) {
        const TCallback answerTo = CallBack;
        Guarded(answerTo);
    }
}
