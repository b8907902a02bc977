#pragma once

#include "TFrame.h"

#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

// The container's child widgets in the order they were made. Qt keeps children in stacking
// order, and a stacked widget raises the page it shows: its pages are taken in page order.
inline QList<QWidget *> ChildWidgetsInCreationOrder(QWidget *container)
{
    QList<QWidget *> widgets;
    auto *stack = qobject_cast<QStackedWidget *>(container);
    if (stack) {
        for (int i = 0; i < stack->count(); ++i)
            widgets.append(stack->widget(i));
    }
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !(stack && stack->indexOf(w) >= 0))
            widgets.append(w);
    }
    return widgets;
}

// Visits the controls a screen owns, in creation order: every widget below container except
// other windows (screens and dialogs the screen opened) and frames, which are entered where
// they stand when enterFrames is set. visit(widget, frames) receives the names of the frames
// that hold the widget, outermost first.
template <class Visit>
void ForEachOwnedControl(QWidget *container, bool enterFrames, Visit &&visit, QStringList &frames)
{
    for (QWidget *w : ChildWidgetsInCreationOrder(container)) {
        if (w->isWindow())
            continue;
        if (qobject_cast<TFrame *>(w)) {
            if (enterFrames) {
                frames.append(w->objectName());
                ForEachOwnedControl(w, enterFrames, visit, frames);
                frames.removeLast();
            }
            continue;
        }
        visit(w, std::as_const(frames));
        ForEachOwnedControl(w, enterFrames, visit, frames);
    }
}

template <class Visit>
void ForEachOwnedControl(QWidget *container, bool enterFrames, Visit &&visit)
{
    QStringList frames;
    ForEachOwnedControl(container, enterFrames, visit, frames);
}
