#pragma once

#include <QChar>
#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

class QKeyEvent;
class QPushButton;
class QTimer;
class QVBoxLayout;
class QWidget;

// The numbered entries of a menu (the main menu and its sub-menus): full-width buttons one
// under the other, each run by a touch or by its key. A key runs its entry as a touch would,
// even while the host's rules hide the button; which key runs which entry is the menu's own
// map (the numbers on the buttons and the keys do not always agree). A key held down runs its
// entry once, not once per repeat.
//
// Keys are a person's: a code scanned at a menu arrives as a burst of characters (often ending
// in Enter) whose digits must not open entries. A key's entry runs only once quietGap has
// passed without another key; a burst is ignored as a whole, until the keys stop for quietGap,
// and refused as a stray scan.
class MenuEntries final : public QObject
{
public:
    // A scanner types the next character of a code well within it, a person does not.
    static constexpr std::chrono::milliseconds quietGap{50};

    // Entries go into column, above anything added to it later, each height pixels high.
    MenuEntries(QWidget *menu, QVBoxLayout *column, int height);

    QPushButton *add(const char *name, const QString &text, std::function<void()> click);
    // Typing `typed` runs entry's click.
    void mapKey(QChar typed, QPushButton *entry);
    // Takes a typed key: true when it is an entry's key (its entry runs after the quiet gap,
    // unless more keys follow), false for any other key.
    bool keyPressed(QKeyEvent *event);

private:
    void quietAgain();

    QWidget *const FMenu;
    QVBoxLayout *const FColumn;
    const int FHeight;
    int FCount = 0;
    QHash<QPushButton *, std::function<void()>> FClicks;
    QHash<QChar, QPushButton *> FKeys;
    // Runs from each typed key until the quiet gap after it.
    QTimer *FQuiet;
    // The entry of the key waiting for the quiet gap.
    QPushButton *FPending = nullptr;
    // The keys since the last quiet gap are a burst, already refused.
    bool FBurst = false;
};
