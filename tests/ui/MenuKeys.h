#pragma once

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Whether menu has taken every key typed at it: the pause after the last key has passed, so the
// entry of a key pressed alone has run. True for a menu that has gone.
inline bool MenuKeysTaken(const QWidget *menu)
{
    if (!menu)
        return true;
    // The menu's own entries, not those of the menus it opened (its children too).
    for (const QObject *child : menu->children())
        if (const auto *gap = child->findChild<QTimer *>(QStringLiteral("MenuKeysQuietGap"), Qt::FindDirectChildrenOnly))
            if (gap->isActive())
                return false;
    return true;
}

// A person presses key at target (a menu, or a control on it) and waits for the menu to act.
inline void PressMenuKey(QWidget *target, char key)
{
    const QPointer<QWidget> menu = target->window();
    QTest::keyClick(target, key);
    QVERIFY(QTest::qWaitFor([&] { return MenuKeysTaken(menu); }));
}
