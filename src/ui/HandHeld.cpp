#include "HandHeld.h"

#include <QWidget>

void SetTextSize(QWidget *w, int points, bool bold)
{
    QFont font = w->font();
    font.setPointSize(points);
    if (bold)
        font.setBold(true);
    w->setFont(font);
}
