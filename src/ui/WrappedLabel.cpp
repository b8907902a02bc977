/*
 * A word-wrapping label that caches its heights for recent widths and, for plain text, its minimum
 * size; each query first drops both caches when the text or font has changed since the last one.
 */
#include "WrappedLabel.h"

#include <QStyle>
#include <QTextDocument>

WrappedLabel::WrappedLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setWordWrap(true);
}

void WrappedLabel::forgetChanged() const
{
    if (text() == FText && font() == FFont)
        return;
    FText = text();
    FFont = font();
    FHeights.fill(Height{});
    FLeast = QSize();
}

bool WrappedLabel::isPlain() const
{
    return textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
}

int WrappedLabel::heightForWidth(int width) const
{
    forgetChanged();
    // A small ring of known widths: a miss measures with QLabel and overwrites the slot at FNext,
    // so with four slots the fifth new width replaces the first.
    for (const Height &known : FHeights)
        if (known.width == width)
            return known.height;
    const int height = QLabel::heightForWidth(width);
    FHeights[FNext] = {width, height};
    FNext = (FNext + 1) % FHeights.size();
    return height;
}

int WrappedLabel::narrowestWidth() const
{
    // As QLabel measures a text label's size at no width: every word on a line of its own.
    const QFontMetrics metrics = fontMetrics();
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int align = QStyle::visualAlignment(direction, alignment()) | Qt::TextWordWrap;
    int extra = 2 * margin();
    int indentation = indent();
    // With a frame and a negative indent, the indent is one "x" wide less both margins.
    if (indentation < 0 && frameWidth())
        indentation = metrics.horizontalAdvance(u'x') - 2 * margin();
    if (indentation > 0 && (align & (Qt::AlignLeft | Qt::AlignRight)))
        extra += indentation;
    const QMargins contents = contentsMargins();
    extra += contents.left() + contents.right();
    const int flags = align & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const QRect words = metrics.boundingRect(0, 0, -extra, 2000, flags, text());
    return qMax(words.width() + extra, minimumWidth());
}

QSize WrappedLabel::minimumSizeHint() const
{
    if (!isPlain())
        return QLabel::minimumSizeHint();
    forgetChanged();
    // The minimum is the narrowest width with the height the text takes at unbounded width.
    if (!FLeast.isValid())
        FLeast = QSize(narrowestWidth(), heightForWidth(QWIDGETSIZE_MAX));
    return FLeast;
}

QSize WrappedLabel::sizeHint() const
{
    if (!isPlain())
        return QLabel::sizeHint();
    const QSize least = minimumSizeHint();
    // The height is for the current width, but never for one narrower than the minimum, so a label
    // not yet laid out gets its height at the narrowest width.
    return {least.width(), heightForWidth(qMax(width(), least.width()))};
}
