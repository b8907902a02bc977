#pragma once

#include <QPointer>

class QWidget;

// A screen the operator has closed is released once none of the windows it opened is still
// open: a pallet data screen with typed measures outlives the screen that opened it, which goes
// when that window closes. A screen shown again before that is kept. Safe to call again.
void ReleaseWhenClosed(QWidget *screen);

// True while a window among widget's descendants is shown.
bool HasOpenWindows(const QWidget *widget);

// One such window at a time: releases the window opened last into slot, then shows the one
// create makes (after the release: a camera, say, is free again) and keeps it in slot.
template <class Window, class Create>
auto ReplaceWindow(QPointer<Window> &slot, Create create)
{
    delete slot.data();
    auto *window = create();
    slot = window;
    window->show();
    return window;
}
