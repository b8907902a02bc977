#pragma once

#include <QString>
#include <QStyle>

class QToolButton;
class QWidget;

// A picture button of the camera screens' bars, large enough for a finger (44 by 44 at
// least). It never takes the focus: the keyboard stays where the screen put it.
QToolButton *IconButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon, const QString &tip = {});
