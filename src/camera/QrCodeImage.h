#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

// A QR code as its square of modules, quiet zone included, for printing a code the camera is to
// read. Error correction M (15 %): a printed code still reads with a smudge or a fold, and it
// still holds a certificate.
class TQrCode final
{
public:
    // The most a code holds at this error correction, in bytes of ASCII text (version 40).
    static constexpr int MaxBytes = 2330;
    // The quiet zone around the modules, in modules, as the standard asks.
    static constexpr int QuietZone = 4;

    // Raises std::invalid_argument when text does not fit in a QR code.
    explicit TQrCode(const QString &text);

    // Modules on a side, quiet zone included.
    int size() const { return FSize; }
    bool dark(int x, int y) const { return FDark[size_t(y) * size_t(FSize) + size_t(x)]; }

    // Black on white, scale pixels to a module.
    QImage image(int scale) const;
    // The same as a scalable picture: one unit to a module, one path for every dark run of a row.
    QByteArray svg() const;

private:
    int FSize = 0;
    std::vector<bool> FDark;
};
