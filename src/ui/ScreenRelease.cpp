/*
 * Releases a closed screen once no window among its descendants is still shown. A filter object, a
 * child of the screen, hears the screen's close and show and then checks one turn of the event
 * loop later. The check either deletes the screen or starts watching its open child windows,
 * checking again as each one hides or is destroyed. HasOpenWindows is the test both paths use.
 */
#include "ScreenRelease.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Lives inside its screen: watches the screen's close and show, and, after a close, the windows
// the screen still has open.
class TScreenRelease final : public QObject
{
public:
    explicit TScreenRelease(QWidget *screen) : QObject(screen), FScreen(screen)
    {
        setObjectName(QStringLiteral("ScreenRelease"));
        // The filter sees the screen's events before the screen does.
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FScreen) {
            if (event->type() == QEvent::Close)
                checkLater(); // after the screen's own close handler, which may refuse
            else if (event->type() == QEvent::Show)
                FClosed = false;
        } else if (event->type() == QEvent::Hide && FClosed) {
            // A watched child window hid after the screen was closed, so it may have been the last
            // one open.
            checkLater();
        }
        // Never consumes an event: the screen and its windows still get each one.
        return false;
    }

private:
    void checkLater()
    {
        // Queued, so check runs after the close or hide has finished and isVisible reflects how it
        // ended.
        QMetaObject::invokeMethod(this, &TScreenRelease::check, Qt::QueuedConnection);
    }
    void check()
    {
        if (FScreen->isVisible()) {
            FClosed = false; // the close was refused
            return;
        }
        FClosed = true;
        if (!HasOpenWindows(FScreen)) {
            FScreen->deleteLater();
            return;
        }
        // Only shown windows not already watched get the filter, so a second check adds no
        // duplicate filter or connection. The QPointer entries become null once their window is
        // destroyed.
        for (QWidget *window : FScreen->findChildren<QWidget *>()) {
            if (!window->isWindow() || !window->isVisible() || FWatched.contains(window))
                continue;
            FWatched.append(window);
            window->installEventFilter(this);
            connect(window, &QObject::destroyed, this, &TScreenRelease::checkLater);
        }
    }

    QWidget *const FScreen;
    bool FClosed = false;
    QList<QPointer<QWidget>> FWatched;
};

} // namespace

void ReleaseWhenClosed(QWidget *screen)
{
    // Looks for an existing filter by its object name among direct children only, so a second call
    // adds none.
    if (!screen->findChild<TScreenRelease *>(QStringLiteral("ScreenRelease"), Qt::FindDirectChildrenOnly))
        new TScreenRelease(screen);
}

bool HasOpenWindows(const QWidget *widget)
{
    for (const QWidget *child : widget->findChildren<QWidget *>())
        if (child->isWindow() && child->isVisible())
            return true;
    return false;
}
