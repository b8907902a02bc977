#pragma once

#include <QFont>
#include <QLabel>
#include <QSize>

#include <array>

// A label whose text wraps. Qt lays its whole text out again each time a layout asks for its
// height at a width, several times for each step a scan shows, and weighs each new text at up
// to five widths to propose a size: the heights are kept, per width, until the text or the font
// changes, and the least size (the longest word's width, one line's height) is what it asks
// for. It always stands in a column that gives it the column's width, so the width QLabel
// would propose for the text on its own is never used.
class WrappedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappedLabel(const QString &text, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    // Clears what is kept when the text or the font changed. Everything else that changes the
    // size (margins, indent, alignment) is set once, when the screen is made.
    void forgetChanged() const;
    // Plain text: rich text is measured by QLabel's document, as QLabel does.
    bool isPlain() const;
    // The longest word's width, with the label's margins, as QLabel reckons its least width.
    int narrowestWidth() const;

    struct Height
    {
        int width = -1;
        int height = 0;
    };
    mutable QString FText;
    mutable QFont FFont;
    // A layout asks for a couple of widths in turn, besides the least size's and the current one.
    mutable std::array<Height, 6> FHeights;
    mutable std::size_t FNext = 0;
    mutable QSize FLeast;
};
