#include "BarcodeImage.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>

QImage MakeBarcodeFrame(const QString &text, bool qr, QSize frameSize)
{
    QImage frame(frameSize, QImage::Format_RGB32);
    frame.fill(Qt::white);
    // Sized to sit well inside either focus area of the square preview cut from the frame.
    const int side = std::min(frameSize.width(), frameSize.height());
    const int width = qr ? side / 3 : side * 3 / 4;
    const int height = qr ? side / 3 : side / 6;
    ZXing::MultiFormatWriter writer(qr ? ZXing::BarcodeFormat::QRCode : ZXing::BarcodeFormat::Code128);
    writer.setMargin(qr ? 2 : 10);
    // QR codes carry any text (the scanner must refuse non-ASCII letters and digits); Code 128
    // has no room for them and raises.
    if (qr)
        writer.setEncoding(ZXing::CharacterSet::UTF8);
    const ZXing::BitMatrix bits = writer.encode(text.toStdWString(), width, height);
    QImage code(bits.width(), bits.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bits.height(); ++y) {
        uchar *line = code.scanLine(y);
        for (int x = 0; x < bits.width(); ++x)
            line[x] = bits.get(x, y) ? 0 : 255;
    }
    QPainter painter(&frame);
    painter.drawImage(QPoint((frameSize.width() - code.width()) / 2, (frameSize.height() - code.height()) / 2), code);
    return frame;
}
