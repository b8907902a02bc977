#include "ScanEdit.h"

#include <QKeyEvent>

ScanEdit::ScanEdit(QWidget *parent) : QLineEdit(parent) {}

bool ScanEdit::isPlainCharacter(const QKeyEvent *key) const
{
    // The modifiers with which QLineEdit itself claims a character key before any shortcut.
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier && modifiers != Qt::KeypadModifier)
        return false;
    if (key->key() >= Qt::Key_Escape)
        return false;
    const QString text = key->text();
    if (text.isEmpty() || text.isRightToLeft())
        return false;
    for (const QChar c : text)
        if (!c.isPrint())
            return false;
    return !isReadOnly() && echoMode() == QLineEdit::Normal && !validator() && inputMask().isEmpty() && !completer();
}

bool ScanEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && isPlainCharacter(static_cast<QKeyEvent *>(event))) {
        event->accept(); // the character is the edit's, never a shortcut's
        return true;
    }
    return QLineEdit::event(event);
}

void ScanEdit::keyPressEvent(QKeyEvent *event)
{
    if (!isPlainCharacter(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    insert(event->text()); // over the selection, with textEdited and textChanged, as QLineEdit does
    event->accept();
}
