#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A camera frame of frameSize showing text as a barcode in the middle of a white background:
// a QR code when qr, a Code 128 otherwise. What the fake camera plays.
QImage MakeBarcodeFrame(const QString &text, bool qr, QSize frameSize = QSize(1280, 720));
