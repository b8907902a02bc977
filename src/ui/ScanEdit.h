#pragma once

#include <QLineEdit>

// The edit a scanner types into. A keyboard-wedge scanner types a whole code in a burst, and
// QLineEdit weighs every key against each of the platform's standard shortcuts, twice (as a
// possible shortcut, then as a key), building the list of each shortcut's key sequences anew
// at every look: most of what a typed character costs. A plain character (no Ctrl, Alt or Meta)
// is never one of those shortcuts, so here it goes straight into the text as QLineEdit would
// put it there; every other key, and an edit with a validator, mask, completer or echo mode of
// its own, takes QLineEdit's way.
class ScanEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit ScanEdit(QWidget *parent);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool isPlainCharacter(const QKeyEvent *key) const;
};
