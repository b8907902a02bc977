#pragma once

#include <QFont>
#include <QLabel>

#include <array>

// A label whose text wraps. Qt lays its whole text out again each time a layout asks for its
// height at a width, several times for each step a scan shows; the heights are kept, per width,
// until the text or the font changes.
class WrappedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappedLabel(const QString &text, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

private:
    struct Height
    {
        int width = -1;
        int height = 0;
    };
    mutable QString FText;
    mutable QFont FFont;
    // A layout asks for a couple of widths in turn.
    mutable std::array<Height, 3> FHeights;
    mutable std::size_t FNext = 0;
};
