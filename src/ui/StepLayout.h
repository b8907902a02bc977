#pragma once

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Lays out a step frame the way every step of the terminal looks on the hand-held: the title
// at the top, the scan edit under it, the data labels, and the step's buttons at the bottom,
// all large enough to read and touch.
class StepLayout
{
public:
    explicit StepLayout(QWidget *frame);

    QLabel *title(const char *name, const QString &text);
    QLineEdit *scanEdit(const char *name);
    QLabel *dataLabel(const char *name);
    QPushButton *button(const char *name, const QString &text);
    // Puts the buttons at the bottom; call once every control is added.
    void finish();

private:
    QWidget *FFrame;
    QVBoxLayout *FLayout;
    QList<QPushButton *> FButtons;
};
