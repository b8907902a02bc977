/*
 * The floor dialog's answers: "Ok" checks and completes the floor before closing with mrYes,
 * "Annulla" empties it and closes with mrCancel, and both go through closeAndReport, which closes
 * first and then calls the callback.
 */
#include "TTermInfo7Form.h"

#include "BlockingMessage.h"
#include "Guard.h"
#include "HandHeld.h"
#include "ModalResult.h"

#include <QLabel>
#include <QLineEdit>

TTermInfo7Form::TTermInfo7Form(QWidget *owner, TCallback callback)
    : SmallInputDialog(owner, HandHeld::FloorDialog, QStringLiteral("Avviso"), "EditPiano"), CallBack(std::move(callback))
{
    label1()->setText(QStringLiteral("Inserire il piano:"));
}

void TTermInfo7Form::ButtonOkClick()
{
    QLineEdit *piano = EditPiano();
    switch (piano->text().size()) {
    case 0:
        ShowBlockingMessage(this, QStringLiteral("Specificare il piano"));
        return;
    // A single character is completed with "0", so "3" becomes "30".
    case 1:
        piano->setText(piano->text() + u'0');
        break;
    case 2:
        break;
    default:
        ShowBlockingMessage(this, QStringLiteral("Il piano non può superare i 2 caratteri"));
        return;
    }
    closeAndReport(mrYes);
}

void TTermInfo7Form::ButtonAnnullaClick()
{
    EditPiano()->clear();
    closeAndReport(mrCancel);
}

void TTermInfo7Form::closeAndReport(qint32 result)
{
    // closeAnswered is false on a second press before the dialog has gone, so the callback hears
    // only the first answer.
    if (closeAnswered() && CallBack) {
        const TCallback answerTo = CallBack;
        Guarded([&] { answerTo(result); });
    }
}
