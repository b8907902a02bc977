/*
 * Encodes text as a QR code with zxing-cpp and keeps the module matrix, quiet zone included, as a
 * row-major vector of flags. image and svg read that vector only through dark, one as a grayscale
 * raster and the other as SVG paths.
 */
#include "QrCodeImage.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace {
// zxing-cpp's scale of 0 to 8; 3 and 4 are level M.
constexpr int eccLevelM = 4;
} // namespace

TQrCode::TQrCode(const QString &text)
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setEccLevel(eccLevelM);
    writer.setMargin(QuietZone);
    writer.setEncoding(ZXing::CharacterSet::UTF8);
    // A size of 1 asks for the smallest: one pixel to a module.
    const ZXing::BitMatrix bits = writer.encode(text.toStdWString(), 1, 1);
    FSize = bits.width();
    // Module (x, y) sits at y * FSize + x, the same index dark reads.
    FDark.resize(size_t(FSize) * size_t(FSize));
    for (int y = 0; y < FSize; ++y)
        for (int x = 0; x < FSize; ++x)
            FDark[size_t(y) * size_t(FSize) + size_t(x)] = bits.get(x, y);
}

QImage TQrCode::image(int scale) const
{
    // Each module becomes a square of scale pixels a side: 29 modules at scale 4 give 116 pixels,
    // and pixel (10, 5) reads module (2, 1).
    QImage picture(FSize * scale, FSize * scale, QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            line[x] = dark(x / scale, y / scale) ? 0 : 255;
    }
    return picture;
}

QByteArray TQrCode::svg() const
{
    QByteArray path;
    for (int y = 0; y < FSize; ++y) {
        // x moves inside the body, by one past a light module or past a whole dark run.
        for (int x = 0; x < FSize;) {
            if (!dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < FSize && dark(x, y))
                ++x;
            // Three dark modules from x = 5 on row 2 give "M5,2h3v1h-3z", a rectangle three
            // modules wide and one high.
            path += 'M' + QByteArray::number(start) + ',' + QByteArray::number(y) + 'h' + QByteArray::number(x - start)
                    + "v1h-" + QByteArray::number(x - start) + 'z';
        }
    }
    const QByteArray side = QByteArray::number(FSize);
    // The white rectangle behind the path keeps the quiet zone white; the picture's nominal size
    // is four units to a module.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + ' ' + side
           + "\" width=\"" + QByteArray::number(FSize * 4) + "\" height=\"" + QByteArray::number(FSize * 4)
           + "\" shape-rendering=\"crispEdges\">\n<rect width=\"" + side + "\" height=\"" + side
           + "\" fill=\"#fff\"/>\n<path fill=\"#000\" d=\"" + path + "\"/>\n</svg>\n";
}
