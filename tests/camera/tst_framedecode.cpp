/*
 * Checks the free functions that turn one camera frame into a read code. SquareBitmap cuts a
 * square from the frame, FocusRect and FrameFocusRect place the focus area in that square,
 * IsValidBarcode filters the read text, and DecodeFocus reads a code only inside the focus area of
 * the chosen layout. Frames come from MakeBarcodeFrame or are drawn pixel by pixel, so each
 * expected value can be traced from coordinates. The tests share no state.
 */
#include "BarcodeImage.h"
#include "FrameDecode.h"

#include <QTest>

// What the scanner reads from one frame: the square cut, the focus areas, the codes it accepts.
class TestFrameDecode : public QObject
{
    Q_OBJECT

private slots:
    void squareBitmap_keepsTopOrCentredSquare_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("kept");
        // A portrait frame keeps the square as wide as the frame, taken from the top rather than
        // centred: 60×100 keeps rows 0–59.
        QTest::newRow("portrait keeps its top square") << QSize(60, 100) << QRect(0, 0, 60, 60);
        QTest::newRow("square stays whole") << QSize(80, 80) << QRect(0, 0, 80, 80);
        // Side 720 is the shorter edge, and the margin (1280 − 720) / 2 = 280 puts the square at x
        // 280.
        QTest::newRow("landscape keeps its centred square") << QSize(1280, 720) << QRect(280, 0, 720, 720);
        // The margin is (11 − 8) / 2 = 1.5, and the row expects x 2, so the half margin rounds up.
        QTest::newRow("odd margin is rounded") << QSize(11, 8) << QRect(2, 0, 8, 8);
    }
    void squareBitmap_keepsTopOrCentredSquare()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, kept);
        // Each pixel holds its own coordinates, so the cut shows where it came from.
        QImage image(frame, QImage::Format_RGB32);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
        const QImage square = SquareBitmap(image);
        QCOMPARE(square.size(), kept.size());
        // Matching both corners checks the cut's origin and its extent. QRect::bottomRight is
        // inclusive, so for (280, 0, 720, 720) it is (999, 719).
        QCOMPARE(square.pixel(0, 0), image.pixel(kept.topLeft()));
        QCOMPARE(square.pixel(square.width() - 1, square.height() - 1), image.pixel(kept.bottomRight()));
    }

    void focusRect_isMiddleThirdOrCentredHalfSquare()
    {
        // For side 720 the barcode area is the full-width middle third: y 240, height 240. The QR
        // area is a centred half square: 360 wide, starting at 180.
        QCOMPARE(FocusRect(TFocusLayout::Barcode, 720), QRect(0, 240, 720, 240));
        QCOMPARE(FocusRect(TFocusLayout::QrCode, 720), QRect(180, 180, 360, 360));
    }

    void isValidBarcode_acceptsThreeLettersThenSixOrSevenDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("three letters, six digits") << "ABC123456" << true;
        // Lower case letters are accepted, and so are ten characters, three letters and seven
        // digits.
        QTest::newRow("three letters, seven digits") << "abc1234567" << true;
        QTest::newRow("mixed case") << "AbC123456" << true;
        QTest::newRow("two letters") << "AB1234567" << false;
        // Only 9 and 10 characters pass: 8 and 11 fail even when the first three are letters.
        QTest::newRow("eight characters") << "ABC12345" << false;
        QTest::newRow("eleven characters") << "ABC12345678" << false;
        QTest::newRow("four letters") << "ABCD12345" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("space inside") << "ABC 12345" << false;
        // Accented and Greek letters, and Arabic-Indic and fullwidth digits, count as letters or
        // digits in Unicode. These rows require plain ASCII.
        QTest::newRow("accented letter") << QStringLiteral("ÀBC123456") << false;
        QTest::newRow("greek letter") << QStringLiteral("ΑBC123456") << false;
        QTest::newRow("arabic-indic digits") << QStringLiteral("ABC١٢٣٤٥٦") << false;
        QTest::newRow("fullwidth digits") << QStringLiteral("ABC１２３４５６") << false;
        QTest::newRow("superscript digit") << QStringLiteral("ABC12345²") << false;
    }
    void isValidBarcode_acceptsThreeLettersThenSixOrSevenDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsValidBarcode(text), valid);
    }

    void decodeFocus_readsTheCodeOnlyInItsLayout_data()
    {
        QTest::addColumn<bool>("qr");
        QTest::addColumn<QSize>("frame");
        QTest::newRow("barcode, landscape") << false << QSize(1280, 720);
        QTest::newRow("barcode, portrait") << false << QSize(480, 640);
        QTest::newRow("qr, landscape") << true << QSize(1280, 720);
        QTest::newRow("qr, square") << true << QSize(600, 600);
    }
    void decodeFocus_readsTheCodeOnlyInItsLayout()
    {
        QFETCH(bool, qr);
        QFETCH(QSize, frame);
        // The focus area lies in the square that SquareBitmap keeps. A portrait code is drawn in a
        // width×width image, and copy extends it to the frame's height below the code.
        const QImage image = qr || frame.width() >= frame.height()
                                 ? MakeBarcodeFrame(QStringLiteral("ABC123456"), qr, frame)
                                 // A portrait frame's preview is its top square: put the code there.
                                 : MakeBarcodeFrame(QStringLiteral("ABC123456"), qr, QSize(frame.width(), frame.width()))
                                       .copy(0, 0, frame.width(), frame.height());
        // The layout follows the kind of code, so each row reads its code in the matching focus
        // area, and the qr flag must report that kind.
        const auto code = DecodeFocus(image, qr ? TFocusLayout::QrCode : TFocusLayout::Barcode);
        QVERIFY(code);
        QCOMPARE(code->text, QStringLiteral("ABC123456"));
        QCOMPARE(code->qr, qr);
    }

    void decodeFocus_readsOtherFrameFormatsToo_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("grey") << int(QImage::Format_Grayscale8);
        QTest::newRow("RGB888") << int(QImage::Format_RGB888);
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
        QTest::newRow("RGBX8888") << int(QImage::Format_RGBX8888);
    }
    void decodeFocus_readsOtherFrameFormatsToo()
    {
        QFETCH(int, format);
        // Every row converts the same drawn frame, so the pixel format is the only thing that
        // differs.
        const QImage frame =
            MakeBarcodeFrame(QStringLiteral("ABC1234567"), false).convertToFormat(QImage::Format(format));
        const auto code = DecodeFocus(frame, TFocusLayout::Barcode);
        QVERIFY(code);
        QCOMPARE(code->text, QStringLiteral("ABC1234567"));
    }

    void frameFocusRect_liesInTheFramesSquare()
    {
        // Each result is FocusRect of the kept square moved by the square's offset. In 1280×720
        // the square starts at x 280, so (0, 240) becomes (280, 240) and (180, 180) becomes (460,
        // 180). A 480×640 portrait frame keeps a 480 square from the top, whose third is 160.
        QCOMPARE(FrameFocusRect(QSize(1280, 720), TFocusLayout::Barcode), QRect(280, 240, 720, 240));
        QCOMPARE(FrameFocusRect(QSize(1280, 720), TFocusLayout::QrCode), QRect(460, 180, 360, 360));
        QCOMPARE(FrameFocusRect(QSize(480, 640), TFocusLayout::Barcode), QRect(0, 160, 480, 160));
    }

    void decodeFocus_withoutACodeReadsNothing()
    {
        QImage blank(1280, 720, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QVERIFY(!DecodeFocus(blank, TFocusLayout::Barcode));
        // A null image gives no code.
        QVERIFY(!DecodeFocus(QImage(), TFocusLayout::QrCode));
    }

    void decodeFocus_ignoresACodeOutsideTheFocusArea()
    {
        // A QR code at the frame's top left lies outside the centred focus square.
        QImage frame(1280, 720, QImage::Format_RGB32);
        frame.fill(Qt::white);
        const QImage code = MakeBarcodeFrame(QStringLiteral("ABC123456"), true, QSize(200, 200));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                frame.setPixel(290 + x, 5 + y, code.pixel(x, y));
        QVERIFY(!DecodeFocus(frame, TFocusLayout::QrCode));
    }
};

QTEST_GUILESS_MAIN(TestFrameDecode)
#include "tst_framedecode.moc"
