/*
 * Caches the line-edit frame that the base style draws, keyed by everything its pixels depend on,
 * so a later paint of an equal frame is one pixmap copy. Instance hands out one style that all
 * callers share, made anew if it has been deleted.
 */
#include "ScanEditStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOption>

ScanEditStyle::ScanEditStyle()
{
    // Deleted with the application object, after which the QPointer in Instance reads null.
    setParent(qApp);
}

ScanEditStyle *ScanEditStyle::Instance()
{
    static QPointer<ScanEditStyle> style;
    if (!style)
        style = new ScanEditStyle;
    return style;
}

void ScanEditStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Everything the frame's pixels depend on.
    const qreal ratio = painter->device()->devicePixelRatio();
    const QString key = QStringLiteral("ScanEditFrame-%1x%2-%3-%4-%5-%6-%7")
                            .arg(option->rect.width())
                            .arg(option->rect.height())
                            .arg(int(option->state))
                            .arg(frame->lineWidth)
                            .arg(int(frame->features))
                            .arg(option->palette.cacheKey())
                            .arg(ratio);
    QPixmap drawn;
    // On a miss the frame is drawn once at the origin on a transparent pixmap sized in device
    // pixels (a 200x30 edit at ratio 2 gives 400x60), then stored for later paints.
    if (!QPixmapCache::find(key, &drawn)) {
        drawn = QPixmap(option->rect.size() * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QStyleOptionFrame atOrigin(*frame);
        atOrigin.rect.moveTo(0, 0);
        QPainter onPixmap(&drawn);
        QProxyStyle::drawPrimitive(element, &atOrigin, &onPixmap, widget);
        onPixmap.end();
        QPixmapCache::insert(key, drawn);
    }
    painter->drawPixmap(option->rect.topLeft(), drawn);
}
