/*
 * Builds the small input window: a header bar on top, then a padded column of label, edit, stretch
 * and the two buttons. The edit gets the focus on show. Both buttons, and Enter in the edit, call
 * the subclass's pure ButtonOkClick or ButtonAnnullaClick.
 */
#include "SmallInputDialog.h"

#include "EnterKeyUp.h"
#include "Guard.h"
#include "HandHeld.h"
#include "HeaderBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SmallInputDialog::SmallInputDialog(QWidget *owner, QSize size, const QString &title, const char *editName)
    : TermDialog(owner, size, Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FLabel1(new QLabel(this)), FEdit(new QLineEdit(this))
{
    setWindowTitle(title);
    // Set on the dialog, so its children take this text size unless they set their own.
    SetTextSize(this, HandHeld::Pt::SmallDialog);

    auto *headerBar = new HeaderBar(title, this);
    FHeader = headerBar->titleLabel();
    FLabel1->setObjectName(QStringLiteral("Label1"));
    FEdit->setObjectName(QLatin1String(editName));
    FEdit->setFixedHeight(HandHeld::Height::DialogEdit);
    OnEnterKeyUp(FEdit, [this] { ButtonOkClick(); });

    auto *buttonAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    buttonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
    auto *buttonOk = new QPushButton(QStringLiteral("Ok"), this);
    buttonOk->setObjectName(QStringLiteral("ButtonOk"));
    for (QPushButton *button : {buttonAnnulla, buttonOk})
        button->setFixedHeight(HandHeld::Height::DialogButton);
    ConnectClick(buttonAnnulla, this, [this] { ButtonAnnullaClick(); });
    ConnectClick(buttonOk, this, [this] { ButtonOkClick(); });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(buttonAnnulla);
    buttons->addWidget(buttonOk);

    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(8, 4, 8, 6);
    fields->setSpacing(4);
    fields->addWidget(FLabel1);
    fields->addWidget(FEdit);
    // The stretch keeps label and edit at the top and the buttons at the bottom when the dialog is
    // taller than its contents.
    fields->addStretch();
    fields->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    // Zero outer margins let the header bar span the dialog's full width; the fields column below
    // has its own padding.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headerBar);
    // Stretch factor 1 gives the fields column all height left under the header.
    layout->addLayout(fields, 1);
}

void SmallInputDialog::FormShow()
{
    FEdit->setFocus();
}
