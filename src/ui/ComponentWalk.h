#pragma once

#include "TFrame.h"

#include <QStringList>
#include <QWidget>

// Visits the controls a screen owns, in creation order: every widget below container except
// other windows (screens and dialogs the screen opened) and frames, which are entered where
// they stand when enterFrames is set. visit(widget, frames) receives the names of the frames
// that hold the widget, outermost first.
template <class Visit>
void ForEachOwnedControl(QWidget *container, bool enterFrames, Visit &&visit, QStringList &frames)
{
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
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
