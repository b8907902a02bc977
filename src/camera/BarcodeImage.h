#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A camera frame of frameSize showing text as a barcode in the middle of a white background:
// a QR code when qr (any text, as UTF-8), a Code 128 otherwise (ASCII only: other text raises
// std::invalid_argument). What the fake camera plays.
QImage MakeBarcodeFrame(const QString &text, bool qr, QSize frameSize = QSize(1280, 720));
