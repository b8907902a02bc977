#pragma once

#include "HandHeld.h"

#include <QColor>
#include <QPointer>
#include <QPushButton>

class QLineEdit;

// The square button beside a scan step's labels that shows how many codes were taken since the
// operator last pressed it. Pressing it sets it back to 0 and returns the focus to the step's
// scan edit, so the next scan lands there; a step that does more on a reset (the colour, its
// product check) connects to clicked() as well.
class CounterButton final : public QPushButton
{
    Q_OBJECT

public:
    static constexpr QColor Green{0, 128, 0};
    static constexpr QColor Red{255, 0, 0};

    // scanEdit receives the focus after a press; side is the button's width and height.
    CounterButton(QLineEdit *scanEdit, QWidget *parent, int side = HandHeld::Height::Counter);

    qint32 value() const { return FValue; }
    // Shows value as a plain decimal number.
    void setValue(qint32 value);
    void increment() { setValue(FValue + 1); }

    QColor textColor() const;
    void setTextColor(const QColor &color);

private:
    void ButtonContatoreClick();

    QPointer<QLineEdit> FScanEdit;
    qint32 FValue = 0;
};
