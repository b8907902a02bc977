/*
 * Turns Esc in a screen into a guarded call of a handler, through an event filter whose parent is
 * the screen, so the filter lasts as long as the screen. Every Esc press that reaches the filter
 * is swallowed, and only a press that is not a repeat calls the handler.
 */
#include "BackKey.h"

#include "Guard.h"

#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace {

class BackKeyFilter final : public QObject
{
public:
    BackKeyFilter(QWidget *screen, std::function<void()> handler) : QObject(screen), FHandler(std::move(handler))
    {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Anything but an Esc press passes on unchanged to the normal handling.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return QObject::eventFilter(watched, event);
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            // A copy: the handler may close and release the screen, and this filter with it.
            const std::function<void()> handler = FHandler;
            Guarded(handler);
        }
        // Repeats are swallowed too, so holding the key neither calls the handler again nor lets
        // Esc go any further.
        return true;
    }

private:
    std::function<void()> FHandler;
};

} // namespace

void OnBackKey(QWidget *screen, std::function<void()> handler)
{
    // The screen is the filter's parent and deletes it.
    new BackKeyFilter(screen, std::move(handler));
}
