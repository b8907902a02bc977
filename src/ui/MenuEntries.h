#pragma once

#include <QChar>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QKeyEvent;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The numbered entries of a menu (the main menu and its sub-menus): full-width buttons one
// under the other, each run by a touch or by its key. A key runs its entry as a touch would,
// even while the host's rules hide the button; which key runs which entry is the menu's own
// map (the numbers on the buttons and the keys do not always agree). A key held down runs its
// entry once, not once per repeat.
class MenuEntries final : public QObject
{
public:
    // Entries go into column, above anything added to it later, each height pixels high.
    MenuEntries(QWidget *menu, QVBoxLayout *column, int height);

    QPushButton *add(const char *name, const QString &text, std::function<void()> click);
    // Typing `typed` runs entry's click.
    void mapKey(QChar typed, QPushButton *entry);
    // Runs the entry of the key pressed; false when the key is no entry's.
    bool keyPressed(QKeyEvent *event);

private:
    QWidget *const FMenu;
    QVBoxLayout *const FColumn;
    const int FHeight;
    int FCount = 0;
    QHash<QPushButton *, std::function<void()>> FClicks;
    QHash<QChar, QPushButton *> FKeys;
};
