/*
 * A QLabel that emits clicked() after a left press and release inside it, and is never shorter
 * than a fingertip.
 */
#include "ClickableLabel.h"

#include <QMouseEvent>

namespace {
// The least height a fingertip hits reliably on the hand-held.
constexpr int fingerHeight = 42;
} // namespace

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

ClickableLabel::ClickableLabel(QWidget *parent)
    : ClickableLabel(QString(), parent)
{
}

QSize ClickableLabel::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    // Only the height is raised: a label asking for 20 high gets 42, and its width is kept.
    return {hint.width(), qMax(hint.height(), fingerHeight)};
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // A press of another button clears the flag, so a left press followed by a right one never
    // makes a click.
    FPressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The release point is checked against the label's own rect, so lifting the finger outside
    // cancels.
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    event->accept();
    if (click)
        emit clicked();
}
