#pragma once

#include "TermDialog.h"

class QLabel;
class QLineEdit;

// The small input window: a header, a line of text (Label1), one edit and "Annulla" and "Ok"
// side by side. Centred over its owner, without window buttons: it goes only by its own
// buttons. When it opens the edit has the focus, and Enter in the edit does what "Ok" does.
class SmallInputDialog : public TermDialog
{
    Q_OBJECT

protected:
    SmallInputDialog(QWidget *owner, QSize size, const QString &title, const char *editName);

    QLabel *header() const { return FHeader; }
    QLabel *label1() const { return FLabel1; }
    QLineEdit *edit() const { return FEdit; }

    virtual void ButtonOkClick() = 0;
    virtual void ButtonAnnullaClick() = 0;

    bool mayCloseUnanswered() const override { return false; }
    void FormShow() override;

private:
    QLabel *FHeader;
    QLabel *FLabel1;
    QLineEdit *FEdit;
};
