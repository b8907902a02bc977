/*
 * Tests the translation store. StoreTranslations keeps a table per situation number, and
 * TranslateText looks up a message number in the table last stored for that situation.
 * TranslateFormat fills the found text's placeholders from string arguments, and
 * FormatTextArguments does the filling and reports whether the format fits the arguments. init()
 * runs before each test function and stores the same table under situation 9, so every slot starts
 * from it. As the rows expect, message n is found under the component name "#MSG" followed by n in
 * three digits.
 */
#include "Localisation.h"

#include <QTest>

namespace {

// Builds one table row; the key is converted from Latin-1.
TLingueComponentInfo entry(const char *key, qint32 language, const QString &text)
{
    TLingueComponentInfo e;
    e.FComponentName = QLatin1String(key);
    e.FCodiceLingua = language;
    e.FTesto = text;
    return e;
}

} // namespace

// Messages are looked up in the table last loaded for their situation; the built-in Italian
// text stands wherever the table has nothing usable.
class TestLocalisation : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TLingueComponentResponse table;
        // Entries in language 2 are tried first and entries in language 1 second.
        table.FLingua1 = 2;
        table.FLingua2 = 1;
        table.FLingue = {
            entry("#MSG001", 2, QStringLiteral("Pallet not found")),
            entry("#MSG002", 1, QStringLiteral("Solo italiano")),
            entry("#MSG003", 2, QStringLiteral("Closed pallets: %s")),
            entry("#MSG004", 2, QStringLiteral("Closed pallets: %d")),
            entry("#MSG005", 2, QString()),
            entry("#MSG005", 1, QStringLiteral("Testo di riserva")),
            entry("#MSG019", 2, QStringLiteral("%1:s of %0:s scanned")),
            entry("#MSG020", 2, QStringLiteral("%s and %s")),
            entry("#MSG021", 2, QStringLiteral("100% pronto")),
        };
        // Only situation 9 receives a table; other situation numbers stay without one.
        StoreTranslations(9, &table);
    }

    void translateText_takesFirstLanguageThenSecondThenDefault_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("expected");

        QTest::newRow("first language") << 9 << 1 << QStringLiteral("Pallet not found");
        // #MSG002 has no language-2 entry, so the language-1 text is used.
        QTest::newRow("second language") << 9 << 2 << QStringLiteral("Solo italiano");
        QTest::newRow("placeholders kept as stored") << 9 << 3 << QStringLiteral("Closed pallets: %s");
        // #MSG005 has an empty language-2 text and a filled language-1 one, yet the default comes
        // back: an empty text in the first language ends the search.
        QTest::newRow("first match empty: default") << 9 << 5 << QStringLiteral("predefinito");
        QTest::newRow("no entry") << 9 << 6 << QStringLiteral("predefinito");
        // Situation 8 never had a table stored, so even message 1 falls back to the default.
        QTest::newRow("situation never loaded") << 8 << 1 << QStringLiteral("predefinito");
    }
    void translateText_takesFirstLanguageThenSecondThenDefault()
    {
        QFETCH(int, situation);
        QFETCH(int, message);
        QFETCH(QString, expected);
        QCOMPARE(TranslateText(situation, message, QStringLiteral("predefinito")), expected);
    }

    void translateFormat_fillsFittingPlaceholdersOnly_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");

        // The fallback is already the finished Italian text, returned unchanged whenever the
        // translation cannot be filled.
        const QString fallback = QStringLiteral("Pallet chiusi: 12");
        QTest::newRow("%s with its argument") << 3 << QStringList{QStringLiteral("12")} << QStringLiteral("Closed pallets: 12");
        // %d is a number type, and the arguments are text, so the format does not fit.
        QTest::newRow("%d for a text argument") << 4 << QStringList{QStringLiteral("12")} << fallback;
        // #MSG020 has two %s but only one argument is passed.
        QTest::newRow("missing argument") << 20 << QStringList{QStringLiteral("a")} << fallback;
        // "%1:s" takes the argument at zero-based index 1 ("3") and "%0:s" the one at index 0
        // ("40"), giving "3 of 40 scanned".
        QTest::newRow("indexed placeholders") << 19 << QStringList{QStringLiteral("40"), QStringLiteral("3")}
                                              << QStringLiteral("3 of 40 scanned");
        QTest::newRow("no translation: default unformatted") << 6 << QStringList{QStringLiteral("12")} << fallback;
        // No arguments: the text is not a format, whatever percent signs it holds.
        QTest::newRow("no arguments: as stored") << 21 << QStringList() << QStringLiteral("100% pronto");
        // With no arguments the stored text is returned as it is, placeholders included.
        QTest::newRow("no arguments: placeholder kept") << 3 << QStringList() << QStringLiteral("Closed pallets: %s");
    }
    void translateFormat_fillsFittingPlaceholdersOnly()
    {
        QFETCH(int, message);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QCOMPARE(TranslateFormat(9, message, args, QStringLiteral("Pallet chiusi: 12")), expected);
    }

    // Whatever a host table holds, formatting never reads past the arguments nor crashes.
    void formatTextArguments_rejectsWhatDoesNotFit_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("filled");

        // %% writes a single percent sign, while %s takes the first argument, "A".
        QTest::newRow("percent sign") << QStringLiteral("100%% ok %s") << true << QStringLiteral("100% ok A");
        // Width 3 pads with spaces: on the right for %-3s ("A  "), on the left for %3s ("  B");
        // plain %s placeholders take the arguments in order.
        QTest::newRow("width and left") << QStringLiteral("[%-3s][%3s]") << true << QStringLiteral("[A  ][  B]");
        QTest::newRow("precision cuts") << QStringLiteral("%.1s") << true << QStringLiteral("A");
        // An upper-case S is accepted as the text type.
        QTest::newRow("upper-case type") << QStringLiteral("%S") << true << QStringLiteral("A");
        // Each of the following fails: a lone trailing %, a number type, a * width, an index
        // beyond the two arguments, a third sequential %s, a '.' with no digits, and a width too
        // large to use.
        QTest::newRow("trailing percent") << QStringLiteral("50%") << false << QString();
        QTest::newRow("number type") << QStringLiteral("%x") << false << QString();
        QTest::newRow("star width") << QStringLiteral("%*s") << false << QString();
        QTest::newRow("index out of range") << QStringLiteral("%7:s") << false << QString();
        QTest::newRow("third argument") << QStringLiteral("%s%s%s") << false << QString();
        QTest::newRow("precision without digits") << QStringLiteral("%.s") << false << QString();
        QTest::newRow("huge width") << QStringLiteral("%99999999999s") << false << QString();
    }
    void formatTextArguments_rejectsWhatDoesNotFit()
    {
        QFETCH(QString, format);
        QFETCH(bool, fits);
        QFETCH(QString, filled);
        QString out;
        // Only two arguments are given, and out is checked only when the call reports that the
        // format fits.
        QCOMPARE(FormatTextArguments(format, {QStringLiteral("A"), QStringLiteral("B")}, out), fits);
        if (fits)
            QCOMPARE(out, filled);
    }

    void storeWithoutTable_leavesSituationWithoutTable()
    {
        // Storing a null table leaves situation 9, which init() had just filled, with no table, so
        // lookups return the default.
        StoreTranslations(9, nullptr);
        QCOMPARE(TranslateText(9, 1, QStringLiteral("Pallet non trovato")), QStringLiteral("Pallet non trovato"));
    }
};

QTEST_GUILESS_MAIN(TestLocalisation)
#include "tst_localisation.moc"
