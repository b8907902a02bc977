#include "TLabrixECommerceFrame.h"

#include "EnterKeyUp.h"
#include "HandHeld.h"
#include "TLabrixECommerceSession.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TLabrixECommerceFrame::TLabrixECommerceFrame(QWidget *parent, const char *objectName, TLabrixECommerceSession *session)
    : QWidget(parent), FSession(session)
{
    setObjectName(QLatin1String(objectName));
}

QLabel *TLabrixECommerceFrame::addTitle(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("LabelTitolo"));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(HandHeld::Pt::Heading);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLineEdit *TLabrixECommerceFrame::addScanEdit(QWidget *parent, std::function<void(const QString &)> scan)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("EditBarcode"));
    edit->setMinimumHeight(HandHeld::Height::CompactScan);
    QFont font = edit->font();
    font.setPointSize(HandHeld::Pt::CompactScan);
    edit->setFont(font);
    OnEnterKeyUp(edit, [edit, scan = std::move(scan)] {
        const QString text = edit->text();
        if (text.isEmpty())
            return;
        edit->clear();
        scan(text);
    });
    return edit;
}

QPushButton *TLabrixECommerceFrame::addButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(HandHeld::Height::Button);
    button->setFocusPolicy(Qt::NoFocus); // the focus belongs to the scan edit
    QFont font = button->font();
    font.setPointSize(HandHeld::Pt::CompactButton);
    font.setBold(true);
    button->setFont(font);
    return button;
}
