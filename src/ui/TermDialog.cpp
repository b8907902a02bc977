#include "TermDialog.h"

#include "Quitting.h"
#include "ScanFeedback.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <memory>

TermDialog::TermDialog(QWidget *owner, QSize size, Qt::WindowFlags flags)
    : QWidget(owner, Qt::Dialog | flags)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size);
    // White like the hand-held's dialogs, also under the pictures that cover one another.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TermDialog::leaveKeyboardToOwner()
{
    FLeavesKeyboard = true;
    setWindowModality(Qt::NonModal);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

bool TermDialog::event(QEvent *event)
{
    if (FLeavesKeyboard) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // In the order they came, so a code typed half before and half after the dialog
            // opened arrives whole.
            if (QWidget *target = keyboardOwner()) {
                const std::unique_ptr<QEvent> handedOn(event->clone());
                QCoreApplication::sendEvent(target, handedOn.get());
                return true;
            }
            break;
        case QEvent::WindowActivate:
            // Activated all the same (a touch on it, a window manager of its own mind): the
            // owner's window takes the keyboard back for the keys that follow.
            if (QWidget *target = keyboardOwner())
                target->window()->activateWindow();
            break;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

QWidget *TermDialog::keyboardOwner() const
{
    const QWidget *owner = parentWidget();
    if (!owner || !owner->window()->isVisible())
        return nullptr;
    QWidget *window = owner->window();
    return window->focusWidget() ? window->focusWidget() : window;
}

bool TermDialog::takeAnswer()
{
    return !std::exchange(FAnswered, true);
}

bool TermDialog::closeAnswered()
{
    if (!takeAnswer())
        return false;
    close();
    return true;
}

void TermDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system (a restore), not from being opened.
    if (event->spontaneous())
        return;
    if (FLeavesKeyboard) {
        // Made after the dialog itself: none of its controls may take the keyboard either.
        for (QWidget *control : findChildren<QWidget *>())
            control->setFocusPolicy(Qt::NoFocus);
    }
    centreOverOwner();
    FormShow();
    // After FormShow: a message reports its scan's refusal there.
    FlashWithLastScan(this);
}

void TermDialog::closeEvent(QCloseEvent *event)
{
    // The application ending goes before any answer.
    if (!FAnswered && !mayCloseUnanswered() && !ApplicationQuitting()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TermDialog::centreOverOwner()
{
    // A full-screen dialog has its place; moving it would end the full screen.
    if (isFullScreen())
        return;
    QRect area;
    if (const QWidget *owner = parentWidget())
        area = owner->window()->geometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}
