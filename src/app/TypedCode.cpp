/*
 * Gathers the printable keys that reach a screen into one code and hands it on when Enter comes.
 * OnTypedCode gives the screen keyboard focus and installs a filter owned by the screen, which
 * keeps the typed text until Return or Enter ends it.
 */
#include "TypedCode.h"

#include "Guard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

class TypedCodeFilter final : public QObject
{
public:
    TypedCodeFilter(QWidget *screen, std::function<void(const QString &)> handler)
        : QObject(screen), FHandler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only key presses addressed to the screen itself; those going to a child control pass
        // through untouched.
        if (watched != parent() || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The buffer is emptied before the handler runs, so a throwing handler leaves no
            // leftovers. An Enter with nothing typed is still swallowed.
            const QString code = std::exchange(FTyped, QString());
            if (!code.isEmpty())
                Guarded([&] { FHandler(code); });
            return true;
        }
        const QString text = key->text();
        // Keys with no printable text, such as arrows and Back, stay with the screen.
        if (text.isEmpty() || !text.front().isPrint())
            return false;
        FTyped += text;
        return true;
    }

private:
    std::function<void(const QString &)> FHandler;
    QString FTyped;
};

} // namespace

void OnTypedCode(QWidget *screen, std::function<void(const QString &code)> handler)
{
    screen->setFocusPolicy(Qt::StrongFocus);
    screen->installEventFilter(new TypedCodeFilter(screen, std::move(handler)));
}
