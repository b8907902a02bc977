/*
 * Asks for the session's password in a fixed-layout message dialog. A message panel sits above;
 * warning and refusal pictures, the password field and a hidden error line sit at set positions;
 * one wide Ok button sits at the bottom. Ok, or Enter in the field, compares the text with the
 * current session's password. A match, or no password to check, closes the dialog; otherwise the
 * field is cleared and the error line shown. Each show hides the error again.
 */
#include "TTermInfo3Form.h"

#include "DialogParts.h"
#include "EnterKeyUp.h"
#include "Guard.h"
#include "HandHeld.h"
#include "Session.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int buttonHeight = HandHeld::Height::MessageButton;
constexpr int fieldsWidth = 168;
} // namespace

TTermInfo3Form::TTermInfo3Form(QWidget *owner)
    : TermDialog(owner, HandHeld::MessageDialog, Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      EditPassword(new QLineEdit(this)),
      LabelPasswordErrata(new QLabel(QStringLiteral("Password errata"), this))
{
    setWindowTitle(QCoreApplication::applicationName());
    SetTextSize(this, HandHeld::Pt::Text);

    // The panel's height leaves room for the button row: the dialog's height less the button's and
    // 16 px of gaps.
    FLabelInfo = AddMessagePanel(this, height() - buttonHeight - 16);
    AddDialogPicture(this, "ImageAvviso", WarningPicture());
    AddDialogPicture(this, "ImageNo", RefusalPicture());

    auto *label1 = new QLabel(QStringLiteral("Password:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(8, 96, fieldsWidth, 28);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setGeometry(8, 126, fieldsWidth, HandHeld::Height::TouchEdit);
    EditPassword->setEchoMode(QLineEdit::Password);
    // Marks the text as sensitive and turns off prediction and automatic capitals for input
    // methods.
    EditPassword->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    OnEnterKeyUp(EditPassword, [this] { ButtonOkClick(); });
    LabelPasswordErrata->setObjectName(QStringLiteral("LabelPasswordErrata"));
    LabelPasswordErrata->setGeometry(8, 176, fieldsWidth, 28);
    QPalette red = LabelPasswordErrata->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LabelPasswordErrata->setPalette(red);
    // Hidden until a wrong password is typed.
    LabelPasswordErrata->hide();

    auto *buttonOk = new QPushButton(QStringLiteral("Ok"), this);
    buttonOk->setObjectName(QStringLiteral("ButtonOk"));
    // Centred horizontally at 361 px wide, with its bottom edge 8 px above the dialog's.
    buttonOk->setGeometry((width() - 361) / 2, height() - buttonHeight - 8, 361, buttonHeight);
    SetTextSize(buttonOk, HandHeld::Pt::Button, true);
    ConnectClick(buttonOk, this, &TTermInfo3Form::ButtonOkClick);
}

void TTermInfo3Form::FormShow()
{
    // A new showing starts without the previous refusal on screen.
    LabelPasswordErrata->hide();
    EditPassword->setFocus();
}

void TTermInfo3Form::ButtonOkClick()
{
    // Without a session nobody has a password to type; as with an empty one, Ok is enough.
    const std::shared_ptr<const TSessione> session = CurrentSession();
    // The comparison is exact, case included.
    if (!session || session->FPassword.isEmpty() || EditPassword->text() == session->FPassword) {
        closeAnswered();
        return;
    }
    // A wrong password is cleared so the next try starts empty, and the focus returns to the field
    // for retyping.
    EditPassword->clear();
    EditPassword->setFocus();
    LabelPasswordErrata->show();
}
