#pragma once

#include "TermDialog.h"

class QLabel;
class QLineEdit;

// A host message that only the logged-in operator can dismiss: "Ok" closes it once the
// operator's login password has been typed (or at once when the session has no password).
// The caller sets LabelInfo and shows it, and does not hear when it closes.
class TTermInfo3Form final : public TermDialog
{
    Q_OBJECT

public:
    explicit TTermInfo3Form(QWidget *owner);

    QLabel *LabelInfo() const { return FLabelInfo; }

protected:
    bool mayCloseUnanswered() const override { return false; }
    void FormShow() override;

private:
    void ButtonOkClick();

    QLabel *FLabelInfo;
    QLineEdit *EditPassword;
    QLabel *LabelPasswordErrata;
};
