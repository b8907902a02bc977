/*
 * A square button without focus that shows a count. A press sets the count to zero and hands the
 * keyboard back to the scan edit.
 */
#include "CounterButton.h"

#include "Guard.h"
#include "HandHeld.h"

#include <QLineEdit>

CounterButton::CounterButton(QLineEdit *scanEdit, QWidget *parent, int side)
    : QPushButton(QStringLiteral("0"), parent), FScanEdit(scanEdit)
{
    setFixedSize(side, side);
    // A touch must not take the keyboard from the scan edit.
    setFocusPolicy(Qt::NoFocus);
    SetTextSize(this, HandHeld::Pt::Counter, true);
    ConnectClick(this, this, &CounterButton::ButtonContatoreClick);
}

void CounterButton::setValue(qint32 value)
{
    FValue = value;
    // The text always follows the value, and increment goes through here too.
    setText(QString::number(value));
}

QColor CounterButton::textColor() const
{
    return palette().color(QPalette::ButtonText);
}

void CounterButton::setTextColor(const QColor &color)
{
    QPalette p = palette();
    // The colour is set in every colour group, so it holds while the window is inactive or the
    // button is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::ButtonText, color);
    setPalette(p);
}

void CounterButton::ButtonContatoreClick()
{
    setValue(0);
    // QPointer: if the edit has been deleted, the focus stays where it is.
    if (FScanEdit)
        FScanEdit->setFocus();
}
