#include "FrameDecode.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>

QImage SquareBitmap(const QImage &frame)
{
    const int w = frame.width();
    const int h = frame.height();
    if (w <= h)
        return w == h ? frame : frame.copy(0, 0, w, w);
    return frame.copy(qRound((w - h) / 2.0), 0, h, h);
}

QRect FocusRect(TFocusLayout layout, int side)
{
    if (layout == TFocusLayout::QrCode) {
        const int band = side / 4;
        return QRect(side / 2 - band, band, side - 2 * (side / 2 - band), side - 2 * band);
    }
    const int band = side / 3;
    return QRect(0, band, side, side - 2 * band);
}

std::optional<TDecodedBarcode> DecodeGrey(const uchar *pixels, int width, int height, qsizetype stride)
{
    try {
        const ZXing::ImageView view(pixels, width, height, ZXing::ImageFormat::Lum, static_cast<int>(stride));
        const ZXing::Result result = ZXing::ReadBarcode(view);
        if (!result.isValid())
            return std::nullopt;
        return TDecodedBarcode{QString::fromStdString(result.text()), result.format() == ZXing::BarcodeFormat::QRCode};
    } catch (...) {
        // A decoder failure is no code read.
        return std::nullopt;
    }
}

std::optional<TDecodedBarcode> DecodeFocus(const QImage &frame, TFocusLayout layout)
{
    if (frame.isNull())
        return std::nullopt;
    const QImage square = SquareBitmap(frame);
    const QImage focus =
        square.copy(FocusRect(layout, square.width())).convertToFormat(QImage::Format_Grayscale8);
    return DecodeGrey(focus.constBits(), focus.width(), focus.height(), focus.bytesPerLine());
}

bool IsValidBarcode(const QString &text)
{
    if (text.size() != 9 && text.size() != 10)
        return false;
    auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return std::all_of(text.begin(), text.begin() + 3, letter) && std::all_of(text.begin() + 3, text.end(), digit);
}
