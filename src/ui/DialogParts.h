#pragma once

#include "MessageKind.h"

#include <QPixmap>

class QLabel;
class QScrollArea;
class QWidget;

// The pictures at the top left of the message dialogs, 102 by 65.
QPixmap WarningPicture(); // a warning sign
QPixmap QuestionPicture(); // the "yes" picture over a question
QPixmap RefusalPicture(); // the "no" picture over a message that must be confirmed
QPixmap InformationPicture(); // an "i" beside a message that reports success
// The picture beside a message of kind.
QPixmap MessagePicture(TMessageKind kind);

// The message of a dialog: Panel1, height high and 190 wide along the dialog's right edge,
// and in it LabelInfo filling it, its text wrapped (inside a code too long for a line, too).
// A message too long for the panel scrolls.
QLabel *AddMessagePanel(QWidget *dialog, int height);
// The same panel as a control of parent, placed by the caller: MessageArea(label).
QLabel *AddMessagePanel(QWidget *parent);
QScrollArea *MessageArea(const QLabel *label);

// A picture control of dialog at the dialogs' place for pictures (8, 8). It paints its own
// white ground, so a picture placed over another one hides it.
QLabel *AddDialogPicture(QWidget *dialog, const char *name, const QPixmap &picture);
