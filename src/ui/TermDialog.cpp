#include "TermDialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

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
}

void TermDialog::closeEvent(QCloseEvent *event)
{
    if (!FAnswered && !mayCloseUnanswered()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TermDialog::centreOverOwner()
{
    QRect area;
    if (const QWidget *owner = parentWidget())
        area = owner->window()->geometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}
