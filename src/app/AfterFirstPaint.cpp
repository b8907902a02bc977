#include "AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

AfterFirstPaint::AfterFirstPaint(std::function<void()> work)
    : QObject(QCoreApplication::instance()), FWork(std::move(work))
{
    // The application's own filter: the first screen may be the menu or the one it opens over it.
    QCoreApplication::instance()->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued: the paint finishes and its backing store is flushed first.
        QTimer::singleShot(0, this, [this] {
            FWork();
            deleteLater();
        });
    }
    return QObject::eventFilter(watched, event);
}
