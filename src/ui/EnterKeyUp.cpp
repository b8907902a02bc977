#include "EnterKeyUp.h"

#include "Guard.h"

#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace {

class EnterKeyUpFilter final : public QObject
{
public:
    EnterKeyUpFilter(QWidget *control, std::function<void()> handler)
        : QObject(control), FHandler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            FPressed = false;
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (isEnter(key) && !key->isAutoRepeat())
                FPressed = true;
        } else if (event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Only an Enter pressed here counts: the release of the Enter that closed a
            // dialog lands in the control the focus returns to, and must not scan again.
            if (isEnter(key) && !key->isAutoRepeat() && std::exchange(FPressed, false)) {
                // A copy: the handler may close and release the control, and this filter with it.
                const std::function<void()> handler = FHandler;
                QWidget *control = static_cast<QWidget *>(watched);
                GuardedScan(control, handler);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool isEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

    std::function<void()> FHandler;
    bool FPressed = false;
};

} // namespace

void OnEnterKeyUp(QWidget *control, std::function<void()> handler)
{
    new EnterKeyUpFilter(control, std::move(handler));
}
