#include "DisplayLines.h"

#include <QTest>

// A lone carriage return breaks the line as the host's texts mean it; nothing else changes.
class TestDisplayLines : public QObject
{
    Q_OBJECT

private slots:
    void displayLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lone CR") << "Errore\rmotivo" << "Errore\nmotivo";
        QTest::newRow("CR LF") << "a\r\nb" << "a\nb";
        QTest::newRow("LF kept") << "a\nb" << "a\nb";
        QTest::newRow("CR at the end") << "a\r" << "a\n";
        QTest::newRow("two CRs") << "a\r\rb" << "a\n\nb";
        QTest::newRow("none") << "ab" << "ab";
    }
    void displayLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(DisplayLines(text), shown);
    }
};

QTEST_GUILESS_MAIN(TestDisplayLines)
#include "tst_displaylines.moc"
