/*
 * Cuts the square preview out of a camera frame, places the chosen layout's focus area inside it,
 * and reads a barcode there with ZXing. FocusRect works in square coordinates and FrameFocusRect
 * shifts them onto the frame. DecodeFocus copies that area and passes it to DecodeBitmap, which
 * reads common formats in place and converts the others to grey. IsValidBarcode then checks the
 * text that was read.
 */
#include "FrameDecode.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>

QImage SquareBitmap(const QImage &frame)
{
    const int w = frame.width();
    const int h = frame.height();
    if (w <= h)
        return w == h ? frame : frame.copy(0, 0, w, w);
    // For a 1280x720 frame this keeps x 280 to 999, a centred 720 square.
    return frame.copy(qRound((w - h) / 2.0), 0, h, h);
}

QRect FocusRect(TFocusLayout layout, int side)
{
    if (layout == TFocusLayout::QrCode) {
        // A side of 720 gives band 180: a 360 by 360 square at (180,180).
        const int band = side / 4;
        return QRect(side / 2 - band, band, side - 2 * (side / 2 - band), side - 2 * band);
    }
    // A side of 720 gives band 240: a full-width strip at y 240, 240 high.
    const int band = side / 3;
    return QRect(0, band, side, side - 2 * band);
}

namespace {

std::optional<TDecodedBarcode> decode(const ZXing::ImageView &view)
{
    try {
        const ZXing::Result result = ZXing::ReadBarcode(view);
        if (!result.isValid())
            return std::nullopt;
        return TDecodedBarcode{QString::fromStdString(result.text()), result.format() == ZXing::BarcodeFormat::QRCode};
    } catch (...) {
        // A decoder failure is no code read.
        return std::nullopt;
    }
}

} // namespace

std::optional<TDecodedBarcode> DecodeGrey(const uchar *pixels, int width, int height, qsizetype stride)
{
    return decode(ZXing::ImageView(pixels, width, height, ZXing::ImageFormat::Lum, static_cast<int>(stride)));
}

QRect FrameFocusRect(QSize frame, TFocusLayout layout)
{
    const int side = std::min(frame.width(), frame.height());
    // The same offset SquareBitmap crops at, so the rectangle lands on the pixels the preview
    // shows.
    const QPoint square = frame.width() <= frame.height() ? QPoint(0, 0) : QPoint(qRound((frame.width() - frame.height()) / 2.0), 0);
    return FocusRect(layout, side).translated(square);
}

QImage FocusBitmap(const QImage &frame, TFocusLayout layout)
{
    return frame.isNull() ? QImage() : frame.copy(FrameFocusRect(frame.size(), layout));
}

std::optional<TDecodedBarcode> DecodeBitmap(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    // The camera's usual formats are read in place: the decoder makes its own grey levels.
    ZXing::ImageFormat format = ZXing::ImageFormat::None;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // 32-bit pixels are native-endian words, so on little-endian machines their bytes run
        // blue, green, red, unused.
        format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ZXing::ImageFormat::BGRX : ZXing::ImageFormat::XRGB;
        break;
    case QImage::Format_Grayscale8:
        format = ZXing::ImageFormat::Lum;
        break;
    default:
        break;
    }
    if (format != ZXing::ImageFormat::None)
        return decode(ZXing::ImageView(image.constBits(), image.width(), image.height(), format,
                                       static_cast<int>(image.bytesPerLine())));
    // grey must live until the decode returns, because DecodeGrey reads its bits in place.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    return DecodeGrey(grey.constBits(), grey.width(), grey.height(), grey.bytesPerLine());
}

std::optional<TDecodedBarcode> DecodeFocus(const QImage &frame, TFocusLayout layout)
{
    return DecodeBitmap(FocusBitmap(frame, layout));
}

bool IsValidBarcode(const QString &text)
{
    // ABC123456 (9 characters) passes; AB1234567 fails on its third character; ABC12345 is too
    // short. The length check makes the first three characters safe to reach.
    if (text.size() != 9 && text.size() != 10)
        return false;
    auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return std::all_of(text.begin(), text.begin() + 3, letter) && std::all_of(text.begin() + 3, text.end(), digit);
}
