#include "HeaderBar.h"

#include "HandHeld.h"

#include <QHBoxLayout>
#include <QLabel>

HeaderBar::HeaderBar(const QString &title, QWidget *parent)
    : QFrame(parent), FTitle(new QLabel(title, this))
{
    setObjectName(QStringLiteral("Header"));
    setFixedHeight(HandHeld::Height::Header);
    setStyleSheet(QStringLiteral("HeaderBar { background-color: #1f4e79; } QLabel { color: white; }"));

    FTitle->setObjectName(QStringLiteral("HeaderLabel"));
    FTitle->setAlignment(Qt::AlignCenter);
    SetTextSize(FTitle, HandHeld::Pt::Header, true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(48, 0, 48, 0);
    layout->addWidget(FTitle);
}
