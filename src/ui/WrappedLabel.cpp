#include "WrappedLabel.h"

WrappedLabel::WrappedLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setWordWrap(true);
}

int WrappedLabel::heightForWidth(int width) const
{
    // Everything else that changes the height (margins, indent, alignment) is set once, when
    // the screen is made.
    if (text() != FText || font() != FFont) {
        FText = text();
        FFont = font();
        FHeights.fill(Height{});
    }
    for (const Height &known : FHeights)
        if (known.width == width)
            return known.height;
    const int height = QLabel::heightForWidth(width);
    FHeights[FNext] = {width, height};
    FNext = (FNext + 1) % FHeights.size();
    return height;
}
