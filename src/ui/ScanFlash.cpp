/*
 * Draws the outcome flash as a child widget laid over an edit. Flash reuses the edit's direct
 * ScanFlash child or makes one, sets its colour and the edit's whole rect, raises and shows it,
 * and restarts the single-shot timer that hides it after durationMs, so each new flash lasts a
 * full period. The event filter installed on the edit keeps the overlay the edit's size.
 */
#include "ScanFlash.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace {
constexpr int frameWidth = 4;
constexpr int fillAlpha = 90;
} // namespace

QColor ScanFlash::Colour(ScanOutcome outcome)
{
    switch (outcome) {
    case ScanOutcome::Accepted:
        return QColor(0, 170, 0);
    case ScanOutcome::NotDone:
        return QColor(235, 200, 0); // yellow: nothing to redo, but nothing happened either
    case ScanOutcome::Refused:
        return QColor(220, 0, 0);
    case ScanOutcome::Failed:
        break;
    }
    // Failed falls out of the switch to this orange, as does any value not listed above.
    return QColor(255, 140, 0);
}

ScanFlash::ScanFlash(QWidget *edit) : QWidget(edit), FTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("ScanFlash"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    FTimer->setSingleShot(true);
    FTimer->setInterval(durationMs);
    connect(FTimer, &QTimer::timeout, this, &QWidget::hide);
    // Follows the edit's size while it shows.
    edit->installEventFilter(this);
}

ScanFlash *ScanFlash::Flash(QWidget *edit, ScanOutcome outcome)
{
    auto *flash = edit->findChild<ScanFlash *>(QString(), Qt::FindDirectChildrenOnly);
    if (!flash)
        flash = new ScanFlash(edit);
    flash->FColour = Colour(outcome);
    flash->setGeometry(edit->rect());
    flash->raise();
    flash->show();
    flash->update();
    flash->FTimer->start();
    return flash;
}

void ScanFlash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = FColour;
    fill.setAlpha(fillAlpha);
    painter.fillRect(rect(), fill);
    painter.setPen(QPen(FColour, frameWidth));
    // The pen is centred on the path, so insetting by half the frame width keeps the whole line
    // inside: with width 4 the rectangle shrinks by 2 on each side.
    painter.drawRect(rect().adjusted(frameWidth / 2, frameWidth / 2, -frameWidth / 2, -frameWidth / 2));
}

bool ScanFlash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
