/*
 * Applies the HandHeld measures to one widget at a time: its font, its indicator size, its row
 * heights or its buttons' heights. Nothing is kept; each call only sets properties on the widget
 * it is given.
 */
#include "HandHeld.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QWidget>

void SetTextSize(QWidget *w, int points, bool bold)
{
    QFont font = w->font();
    font.setPointSize(points);
    // Passing false leaves an already bold font bold; it never clears bold.
    if (bold)
        font.setBold(true);
    w->setFont(font);
}

void SetTouchIndicator(QAbstractButton *box)
{
    // The style's own box is a few pixels wide, too small for a fingertip.
    box->setStyleSheet(QStringLiteral("QCheckBox::indicator, QRadioButton::indicator { width: %1px; height: %1px; }")
                           .arg(HandHeld::Indicator));
    box->setMinimumHeight(HandHeld::Height::Touch);
}

void SetCodeRows(QTableView *list)
{
    list->verticalHeader()->setMinimumSectionSize(HandHeld::Height::CodeRow);
    list->verticalHeader()->setDefaultSectionSize(HandHeld::Height::CodeRow);
}

void SetTouchButtons(QMessageBox *box)
{
    // Only the buttons already in the box are made taller.
    for (QAbstractButton *button : box->buttons())
        button->setMinimumHeight(HandHeld::Height::MessageButton);
}
