#pragma once

#include "Controls.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

// The dialogs of kind T the operator has in front of them, oldest first.
template <class T>
QList<T *> openDialogs()
{
    QList<T *> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<T *>(w); dialog && dialog->isVisible())
            open.append(dialog);
    return open;
}

// The button called name on dialog.
inline QPushButton *buttonOf(const QWidget *dialog, const char *name)
{
    return controlOf<QPushButton>(dialog, QLatin1String(name));
}

// The screen dialogs open over: the hand-held's size, shown and active.
inline std::unique_ptr<QWidget> handHeldScreen()
{
    auto screen = std::make_unique<QWidget>();
    screen->setObjectName(QStringLiteral("ProvaMainForm"));
    screen->resize(376, 608);
    screen->show();
    return screen;
}

// A finger on window at point, delivered as the window system delivers it: a window that a
// dialog keeps from input does not get it. (QTest's widget clicks go straight to the widget.)
inline void touchThroughWindowSystem(QWidget *window, QPoint point)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
}
