/*
 * Builds a camera-screen bar button from one of the style's standard icons, with an object name, a
 * tooltip and no focus.
 */
#include "IconButton.h"

#include "HandHeld.h"

#include <QToolButton>

QToolButton *IconButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(HandHeld::IconButton);
    return button;
}
