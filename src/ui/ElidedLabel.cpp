/*
 * A plain-text label that paints its text elided in the middle to fit its contents rect. The full
 * text is its tooltip only when something was cut.
 */
#include "ElidedLabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for the ellipsis and a letter either side of it.
    const QMargins margins = contentsMargins();
    // The height stays QLabel's own minimum.
    return {fontMetrics().horizontalAdvance(QStringLiteral("W…W")) + margins.left() + margins.right(),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
    // Set while painting, so the tooltip follows each width the label gets. It is emptied whenever
    // the text fits.
    setToolTip(shown == text() ? QString() : text());
    QPainter painter(this);
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}
