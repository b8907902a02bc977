#include "TermDialog.h"

#include "KeyboardHandOn.h"
#include "Quitting.h"
#include "ScanFeedback.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <utility>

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
    LeaveKeyboardTo(this, parentWidget());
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
