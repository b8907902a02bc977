#pragma once

#include <QTest>
#include <QWidget>

// Whether a finger on control's centre lands on it: it is on screen and nothing lies over it.
inline bool isTouchable(const QWidget *control)
{
    if (!control->isVisible())
        return false;
    const QWidget *window = control->window();
    const QWidget *hit = window->childAt(control->mapTo(window, control->rect().center()));
    return hit == control || control->isAncestorOf(hit);
}

// A finger on the screen at point: whatever lies topmost there gets the touch.
inline void touchAt(QWidget *window, QPoint point)
{
    QWidget *hit = window->childAt(point);
    if (!hit)
        hit = window;
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, point));
}

// A finger on control's centre; fails the test when something else would get the touch.
#define TOUCH(control)                                                                             \
    do {                                                                                           \
        QWidget *touched_ = (control);                                                             \
        QVERIFY2(touched_ && isTouchable(touched_), "not touchable on screen: " #control);         \
        touchAt(touched_->window(), touched_->mapTo(touched_->window(), touched_->rect().center())); \
    } while (false)
