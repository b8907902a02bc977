#include "KeyboardHandOn.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

class KeyboardHandOn final : public QObject
{
public:
    KeyboardHandOn(QWidget *window, QWidget *holder) : QObject(window), FHolder(holder)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (QWidget *target = KeyboardHolder(FHolder)) {
                const std::unique_ptr<QEvent> handedOn(event->clone());
                QCoreApplication::sendEvent(target, handedOn.get());
                return true;
            }
            break;
        case QEvent::WindowActivate:
            // A touch on it, or a window manager of its own mind: the holder's window takes the
            // keyboard back for the keys that follow.
            if (QWidget *target = KeyboardHolder(FHolder))
                target->window()->activateWindow();
            break;
        case QEvent::Show:
            // Controls made after the window itself (a dialog's buttons) may not take it either.
            for (QWidget *control : static_cast<QWidget *>(watched)->findChildren<QWidget *>())
                control->setFocusPolicy(Qt::NoFocus);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> FHolder;
};

} // namespace

QWidget *KeyboardHolder(QWidget *holder)
{
    QWidget *window = holder ? holder->window() : nullptr;
    while (window && !window->isVisible() && window->windowType() == Qt::Dialog && window->parentWidget())
        window = window->parentWidget()->window();
    if (!window || !window->isVisible())
        return nullptr;
    return window->focusWidget() ? window->focusWidget() : window;
}

void LeaveKeyboardTo(QWidget *window, QWidget *holder)
{
    window->setWindowModality(Qt::NonModal);
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setFocusPolicy(Qt::NoFocus);
    new KeyboardHandOn(window, holder);
    // A window manager puts a new window that does not take the keyboard beneath the active
    // one, unless it belongs to it (seen with openbox: the error dialog, which has no parent,
    // opened hidden under the screen). It belongs to the screen beneath, without being its
    // child: made native now, so that the window system knows it before it is mapped.
    QWidget *target = KeyboardHolder(holder);
    if (!window->parentWidget() && target) {
        window->winId();
        if (QWindow *handle = window->windowHandle())
            handle->setTransientParent(target->window()->windowHandle());
    }
}
