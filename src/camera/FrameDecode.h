#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

// Where the scanner looks for a code in its square preview: a band across the middle third for
// linear barcodes, a centred square of half the side for QR codes.
enum class TFocusLayout { Barcode = 0, QrCode = 1 };

struct TDecodedBarcode
{
    QString text;
    bool qr = false;
};

// The preview's square: a portrait frame keeps its top square, a landscape one its centred square.
QImage SquareBitmap(const QImage &frame);
// The focus area of layout inside a square preview of side pixels.
QRect FocusRect(TFocusLayout layout, int side);
// The focus area of layout inside the square preview cut from a frame of that size, in the
// frame's own coordinates.
QRect FrameFocusRect(QSize frame, TFocusLayout layout);
// A copy of the pixels under the focus area of frame's square preview: what a decode works on.
QImage FocusBitmap(const QImage &frame, TFocusLayout layout);
// The code in image, read as it is, if one can be read. Runs on any thread.
std::optional<TDecodedBarcode> DecodeBitmap(const QImage &image);
// The code in the focus area of frame's square preview, if one can be read. Runs on any thread;
// touches nothing but its arguments.
std::optional<TDecodedBarcode> DecodeFocus(const QImage &frame, TFocusLayout layout);
// Reads the code in a grey image whose rows are stride bytes apart; what DecodeFocus ends with.
std::optional<TDecodedBarcode> DecodeGrey(const uchar *pixels, int width, int height, qsizetype stride);

// The shipment codes the camera scanner prints: three letters then six or seven digits, letters
// and digits of plain ASCII only.
bool IsValidBarcode(const QString &text);
