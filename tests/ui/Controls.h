#pragma once

#include <QWidget>

// The control called name on screen itself, not on a window the screen owns (screens opened by
// a screen are its children too, and reuse names such as "HeaderLabel"). screen may also be a
// part of a window, such as a message panel.
template <class T = QWidget>
T *controlOf(const QWidget *screen, const QString &name)
{
    for (T *control : screen->findChildren<T *>(name))
        if (control->window() == screen->window())
            return control;
    return nullptr;
}
