/*
 * Checks how LastScanLine fits a scanned text into a column at the hand-held's screen width. The
 * widget keeps the full text as lastScan, shows it whole or cut to two lines ending in an
 * ellipsis, and sets the tooltip only when it has cut.
 */
#include "HandHeld.h"
#include "LastScanLine.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

// The last-scan line on the hand-held's width: a text of two lines or less shows whole; a
// longer one keeps two lines, the second ending in an ellipsis, and shows whole as the tooltip.
class TestLastScanLine : public QObject
{
    Q_OBJECT

private slots:
    void longText_keepsTwoLinesAndShowsWholeAsTooltip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("one line") << QStringLiteral("Pallet P0001 posizionato in A13") << true;
        QTest::newRow("two lines") << QStringLiteral("Collo COLMAGLIA001-S42-0001 controllato sul pallet PN0001") << true;
        QTest::newRow("longer") << QStringLiteral("Collo COLMAGLIA001-S42-0001-PN0001234567 controllato sul pallet "
                                                  "COLMAGLIA001-S42-0001-PN0001234567 in SCAFA0105X10")
                                << false;
    }
    void longText_keepsTwoLinesAndShowsWholeAsTooltip()
    {
        QFETCH(QString, text);
        QFETCH(bool, whole);
        // The stretch under the line leaves it just the height it asks for, so heightForWidth is
        // what the checks below measure.
        QWidget screen;
        screen.resize(HandHeld::Screen);
        auto *column = new QVBoxLayout(&screen);
        auto *line = new LastScanLine(&screen);
        column->addWidget(line);
        column->addStretch();
        screen.show();
        // Exposed before Show, so the line already has its real width to wrap against.
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        line->Show(text);

        QCOMPARE(line->lastScan(), text);
        QCOMPARE(line->text() == text, whole);
        QCOMPARE(line->toolTip(), whole ? QString() : text);
        QTRY_VERIFY(line->height() >= line->heightForWidth(line->width()));
        // Two line spacings plus two pixels is the most it may grow to, even for the longest row.
        QVERIFY(line->height() <= 2 * line->fontMetrics().lineSpacing() + 2);
        if (!whole)
            QVERIFY2(line->text().endsWith(QChar(0x2026)), qPrintable(line->text()));
    }
};

QTEST_MAIN(TestLastScanLine)
#include "tst_lastscanline.moc"
