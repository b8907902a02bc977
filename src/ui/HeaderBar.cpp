/*
 * Builds a screen's top bar: a fixed-height coloured frame whose centred bold title sits in a
 * vertical layout, with an OperatorLine optionally stacked beneath it. The 48-pixel side margins
 * keep the title clear of controls a screen lays over the left end.
 */
#include "HeaderBar.h"

#include "HandHeld.h"
#include "OperatorLine.h"

#include <QLabel>
#include <QVBoxLayout>

HeaderBar::HeaderBar(const QString &title, QWidget *parent)
    : QFrame(parent), FTitle(new QLabel(title, this))
{
    setObjectName(QStringLiteral("Header"));
    setFixedHeight(HandHeld::Height::Header);
    setStyleSheet(QStringLiteral("HeaderBar { background-color: #1f4e79; } QLabel { color: white; }"));

    FTitle->setObjectName(QStringLiteral("HeaderLabel"));
    FTitle->setAlignment(Qt::AlignCenter);
    SetTextSize(FTitle, HandHeld::Pt::Header, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(48, 0, 48, 0);
    layout->setSpacing(0);
    layout->addWidget(FTitle);
}

OperatorLine *HeaderBar::addOperatorLine()
{
    auto *line = new OperatorLine(this);
    SetTextSize(line, HandHeld::Pt::Text);
    layout()->setContentsMargins(48, 1, 48, 1);
    layout()->addWidget(line);
    return line;
}
