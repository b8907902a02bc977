/*
 * Tests FormatDecimal, FormatFixed, ParseDecimal and ParseWholeNumber, which take their separators
 * from QLocale's default. Each data row therefore carries a locale that the test function sets
 * before calling them, and cleanup() resets the default to the system locale. Formatting must
 * never add a thousands grouping mark. Parsing must accept only the locale's decimal separator and
 * plain digits. On refusal the parsers return 0 and an error message that begins with the field
 * label passed in. The formatting test also feeds the formatted text back to ParseDecimal to check
 * that what an edit shows reads back as the same value.
 */
#include "LocaleNumbers.h"

#include <QLocale>
#include <QTest>

#include <limits>

namespace {

// Comma decimal separator, point decimal separator, and a locale whose own grouping mark the tests
// expect to be neither written nor accepted.
QLocale italiano() { return QLocale(QLocale::Italian, QLocale::Italy); }
QLocale inglese() { return QLocale(QLocale::English, QLocale::UnitedStates); }
QLocale svizzero() { return QLocale(QLocale::German, QLocale::Switzerland); }

} // namespace

// Dimensions, weights and counts as the operator types and reads them in the device's locale.
class TestLocaleNumbers : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function, even one cut short by a failed QCOMPARE, so a row's locale
    // never leaks into the next.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void formatsWithDeviceSeparatorAndNoGrouping_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("twoDecimals");

        // FormatDecimal drops a zero fraction entirely, while FormatFixed with 2 always writes two
        // digits: 120 becomes "120" and "120,00".
        QTest::newRow("it whole") << italiano() << 120.0 << QStringLiteral("120") << QStringLiteral("120,00");
        QTest::newRow("it one and a half") << italiano() << 1.5 << QStringLiteral("1,5") << QStringLiteral("1,50");
        // Seven integer digits with no grouping mark: "1234567,25", never "1.234.567,25".
        QTest::newRow("it thousands, no grouping") << italiano() << 1234567.25 << QStringLiteral("1234567,25")
                                                   << QStringLiteral("1234567,25");
        QTest::newRow("it volume 2x3x4") << italiano() << 24.0 << QStringLiteral("24") << QStringLiteral("24,00");
        // 0.1 + 0.2 as a double is slightly above 0.3, but printing with 15 significant digits
        // gives "0,3".
        QTest::newRow("it 0.1+0.2, 15 digits") << italiano() << 0.1 + 0.2 << QStringLiteral("0,3")
                                               << QStringLiteral("0,30");
        // The minus sign leads, and the fraction keeps its locale separator.
        QTest::newRow("it negative") << italiano() << -0.75 << QStringLiteral("-0,75") << QStringLiteral("-0,75");
        QTest::newRow("en one and a half") << inglese() << 1.5 << QStringLiteral("1.5") << QStringLiteral("1.50");
        QTest::newRow("en thousands, no grouping") << inglese() << 1500.0 << QStringLiteral("1500")
                                                   << QStringLiteral("1500.00");
        // The point is the decimal separator here, and no grouping mark is inserted before the
        // thousands.
        QTest::newRow("de-CH thousands, no apostrophe") << svizzero() << 12345.5 << QStringLiteral("12345.5")
                                                        << QStringLiteral("12345.50");
    }
    void formatsWithDeviceSeparatorAndNoGrouping()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        QFETCH(QString, decimal);
        QFETCH(QString, twoDecimals);
        QLocale::setDefault(locale);

        QCOMPARE(FormatDecimal(value), decimal);
        QCOMPARE(FormatFixed(value, 2), twoDecimals);
        // What the edit shows reads back as the value it shows.
        const ParsedNumber<double> back = ParseDecimal(decimal, QStringLiteral("Peso"));
        QVERIFY2(back.ok(), qPrintable(back.error));
        QCOMPARE(back.value, value);
    }

    void parsesDecimalStrictly_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");

        QTest::newRow("it comma") << italiano() << QStringLiteral("1,5") << true << 1.5;
        QTest::newRow("it whole") << italiano() << QStringLiteral("120") << true << 120.0;
        // In Italian the comma is decimal, so trailing zeros after it still mean 1.5.
        QTest::newRow("it 1,500 is one and a half") << italiano() << QStringLiteral("1,500") << true << 1.5;
        QTest::newRow("it negative") << italiano() << QStringLiteral("-0,5") << true << -0.5;
        // A point is refused outright under Italian, rather than taken as a grouping mark that
        // would turn the value into 1500.
        QTest::newRow("it 1.500 is not 1500") << italiano() << QStringLiteral("1.500") << false << 0.0;
        QTest::newRow("it point as decimal") << italiano() << QStringLiteral("1.5") << false << 0.0;
        // Grouping marks are never accepted, even when placed correctly next to a valid decimal
        // part.
        QTest::newRow("it grouping and decimals") << italiano() << QStringLiteral("1.234,5") << false << 0.0;
        QTest::newRow("it unit") << italiano() << QStringLiteral("12 kg") << false << 0.0;
        QTest::newRow("it inf") << italiano() << QStringLiteral("inf") << false << 0.0;
        QTest::newRow("it nan") << italiano() << QStringLiteral("nan") << false << 0.0;
        // A value beyond the range of double is refused instead of becoming infinity.
        QTest::newRow("it too large") << italiano() << QStringLiteral("1e400") << false << 0.0;
        QTest::newRow("it empty") << italiano() << QString() << false << 0.0;
        // Whitespace alone counts as no value, the same as empty text.
        QTest::newRow("it blank") << italiano() << QStringLiteral("  ") << false << 0.0;
        QTest::newRow("en point") << inglese() << QStringLiteral("1.5") << true << 1.5;
        QTest::newRow("en 1.500 is one and a half") << inglese() << QStringLiteral("1.500") << true << 1.5;
        // The mirror of the Italian case: under English a comma is neither decimal nor grouping.
        QTest::newRow("en 1,500 is not 1500") << inglese() << QStringLiteral("1,500") << false << 0.0;
        QTest::newRow("en infinity") << inglese() << QStringLiteral("-inf") << false << 0.0;
        // The apostrophe-like grouping mark is refused the same way as '.' and ','.
        QTest::newRow("de-CH apostrophe grouping") << svizzero() << QStringLiteral("1’000") << false << 0.0;
    }
    void parsesDecimalStrictly()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        QLocale::setDefault(locale);

        const ParsedNumber<double> parsed = ParseDecimal(text, QStringLiteral("Peso"));
        QCOMPARE(parsed.ok(), accepted);
        if (accepted) {
            QCOMPARE(parsed.value, value);
        } else {
            // Every refusal is prefixed with the label given to ParseDecimal, and the value is
            // reset to 0.0.
            QVERIFY2(parsed.error.startsWith(QStringLiteral("Peso: ")), qPrintable(parsed.error));
            QCOMPARE(parsed.value, 0.0);
        }
    }

    // The message says which field and what was typed, and which separator the device expects.
    void refusalNamesFieldTextAndSeparator()
    {
        QLocale::setDefault(italiano());
        // The message quotes the typed text and states the decimal separator the device expects,
        // which is ',' under Italian.
        QCOMPARE(ParseDecimal(QStringLiteral("1.500"), QStringLiteral("Lunghezza")).error,
                 QStringLiteral("Lunghezza: \"1.500\" non è un numero (separatore decimale \",\", senza separatore "
                                "delle migliaia)"));
        // Empty input gets its own "missing value" wording instead of the "not a number" one.
        QCOMPARE(ParseDecimal(QString(), QStringLiteral("Altezza")).error, QStringLiteral("Altezza: manca il valore"));
        QCOMPARE(ParseWholeNumber(QStringLiteral("3a"), QStringLiteral("Nr Colli")).error,
                 QStringLiteral("Nr Colli: \"3a\" non è un numero intero"));
    }

    void parsesWholeNumberStrictly_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");

        QTest::newRow("plain") << italiano() << QStringLiteral("3") << true << 3;
        // 2147483647 is the qint32 maximum and is accepted; the "overflow" row one above it is
        // refused rather than wrapped.
        QTest::newRow("largest") << italiano() << QStringLiteral("2147483647") << true
                                 << std::numeric_limits<qint32>::max();
        QTest::newRow("negative") << italiano() << QStringLiteral("-4") << true << -4;
        QTest::newRow("letter after") << italiano() << QStringLiteral("3a") << false << 0;
        // Any decimal separator is refused for a whole number, even when the fraction is zero.
        QTest::newRow("decimals") << italiano() << QStringLiteral("3,0") << false << 0;
        // Grouping is refused in both locales: "1.000" under Italian and "1,000" under English.
        QTest::newRow("it grouping") << italiano() << QStringLiteral("1.000") << false << 0;
        QTest::newRow("en grouping") << inglese() << QStringLiteral("1,000") << false << 0;
        QTest::newRow("overflow") << italiano() << QStringLiteral("2147483648") << false << 0;
        QTest::newRow("empty") << italiano() << QString() << false << 0;
    }
    void parsesWholeNumberStrictly()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, value);
        QLocale::setDefault(locale);

        const ParsedNumber<qint32> parsed = ParseWholeNumber(text, QStringLiteral("Nr Colli"));
        QCOMPARE(parsed.ok(), accepted);
        // Compared on refusal too, so a refused whole number must leave its value at 0.
        QCOMPARE(parsed.value, value);
        // The label prefix appears exactly when the text is refused, so an accepted number must
        // not carry such an error.
        QCOMPARE(parsed.error.startsWith(QStringLiteral("Nr Colli: ")), !accepted);
    }
};

QTEST_GUILESS_MAIN(TestLocaleNumbers)
#include "tst_localenumbers.moc"
