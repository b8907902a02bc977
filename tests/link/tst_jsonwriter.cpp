/*
 * Checks that ObjectToJsonString turns a struct into compact JSON text, driven only by the
 * struct's static jsonFields() tuple of JsonField name and member-pointer pairs. The helper
 * structs in the anonymous namespace each list their members that way. TProvaTuttiRequest appends
 * TRequest::jsonFields() with tuple_cat, so the base's fields follow its own. The slots cover
 * escaping text to ASCII, field order, every kind of field and the response base fields. They also
 * check that doubles are written with a '.' decimal point even while the default locale uses a
 * comma.
 */
#include "Json.h"
#include "Messages.h"

#include <QTest>

namespace {

// One text field only, so the whole written object is {"Testo":"..."} and escapesTexts can compare
// the entire string.
struct TProvaTesto
{
    QString FTesto;

    // The order of entries in the returned tuple is the order the keys appear in the JSON.
    static constexpr auto jsonFields() { return std::tuple(JsonField("Testo", &TProvaTesto::FTesto)); }
};

// Nested object, used both as an optional member and as the element type of a list.
struct TProvaRiga
{
    QString FCodice;
    qint32 FQuantita = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Codice", &TProvaRiga::FCodice),
                          JsonField("Quantita", &TProvaRiga::FQuantita));
    }
};

// One field of every kind a message can hold, on top of the stamped request base.
struct TProvaTuttiRequest : TRequest
{
    QString FTesto;
    QString FVuoto;
    qint32 FIntero = 0;
    double FDecimale = 0;
    bool FChiuso = false;
    bool FAperto = false;
    QStringList FCodici;
    QStringList FNessunCodice;
    // Set by the test and written as a nested object, while FAssente stays empty and must be
    // written as null.
    std::optional<TProvaRiga> FDettaglio;
    std::optional<TProvaRiga> FAssente;
    QList<TProvaRiga> FRighe;

    static constexpr auto jsonFields()
    {
        using R = TProvaTuttiRequest;
        // Own fields come first and TRequest's are appended after them, which is why UtenteId and
        // Ditta close the expected text.
        return std::tuple_cat(std::tuple(JsonField("Testo", &R::FTesto), JsonField("Vuoto", &R::FVuoto),
                                         JsonField("Intero", &R::FIntero),
                                         JsonField("Decimale", &R::FDecimale),
                                         JsonField("Chiuso", &R::FChiuso), JsonField("Aperto", &R::FAperto),
                                         JsonField("Codici", &R::FCodici),
                                         JsonField("NessunCodice", &R::FNessunCodice),
                                         JsonField("Dettaglio", &R::FDettaglio),
                                         JsonField("Assente", &R::FAssente), JsonField("Righe", &R::FRighe)),
                              TRequest::jsonFields());
    }
};

struct TProvaNumero
{
    double FValore = 0;
    qint32 FIntero = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Valore", &TProvaNumero::FValore),
                          JsonField("Intero", &TProvaNumero::FIntero));
    }
};

} // namespace

class TestJsonWriter : public QObject
{
    Q_OBJECT

private slots:
    // The host reads the body as plain ASCII: everything outside 32..127 travels as \uXXXX.
    void escapesTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("written");

        // The tilde is 0x7E, inside the printable range, so it passes through unescaped.
        QTest::newRow("plain") << QStringLiteral("PALLET 01-a~") << QByteArray("PALLET 01-a~");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("quotation mark") << QStringLiteral("a\"b") << QByteArray("a\\\"b");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QByteArray("a\\\\b");
        // The writer escapes '/' as \/ too, so codes such as "C/2" appear as "C\/2".
        QTest::newRow("slash") << QStringLiteral("A/12") << QByteArray("A\\/12");
        QTest::newRow("short escapes") << QStringLiteral("\b\t\n\f\r") << QByteArray("\\b\\t\\n\\f\\r");
        QTest::newRow("NUL") << QString(QChar(0)) << QByteArray("\\u0000");
        QTest::newRow("other controls") << QStringLiteral("\x01\x0B\x1B\x1F")
                                        << QByteArray("\\u0001\\u000B\\u001B\\u001F");
        // 0x20 and 0x7F are the two ends of the range kept as themselves; 0x1F just below and 0x80
        // just above are escaped.
        QTest::newRow("space and DEL as themselves") << QStringLiteral(" \x7F") << QByteArray(" \x7F");
        QTest::newRow("first above DEL") << QString(QChar(0x80)) << QByteArray("\\u0080");
        QTest::newRow("accented a") << QStringLiteral("Quantità") << QByteArray("Quantit\\u00E0");
        QTest::newRow("upper-case hex") << QString(QString(QChar(0xABCD)) + QChar(0x00EF))
                                        << QByteArray("\\uABCD\\u00EF");
        QTest::newRow("euro sign") << QStringLiteral("5€") << QByteArray("5\\u20AC");
        // U+1F4E6 lies above 0xFFFF, so it is written as its two UTF-16 units: 0x1F4E6 - 0x10000 =
        // 0xF4E6, high 0xD800 + 0x3D = 0xD83D, low 0xDC00 + 0xE6 = 0xDCE6.
        QTest::newRow("surrogate pair") << QString::fromUcs4(U"\U0001F4E6")
                                        << QByteArray("\\uD83D\\uDCE6");
    }
    void escapesTexts()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, written);
        TProvaTesto obj;
        obj.FTesto = text;
        const QString json = ObjectToJsonString(obj);
        // Every expected byte is ASCII, so reading it as Latin-1 gives the same QString that the
        // writer returns.
        QCOMPARE(json, QString::fromLatin1(QByteArray("{\"Testo\":\"" + written + "\"}")));
    }

    // Own fields in declaration order, then the base's; compact; every kind of field.
    void writesEveryFieldTypeInDeclarationOrder()
    {
        // Members not set here keep their defaults: FVuoto is written as "", FAperto as false,
        // FNessunCodice as [] and FAssente as null.
        TProvaTuttiRequest req;
        req.FUtenteId = 12;
        req.FDitta = QStringLiteral("D01");
        req.FTesto = QStringLiteral("ab c");
        req.FIntero = -42;
        req.FDecimale = 2.5;
        req.FChiuso = true;
        req.FCodici = {QStringLiteral("C1"), QStringLiteral("C/2")};
        req.FDettaglio = TProvaRiga{QStringLiteral("X9"), 3};
        // The second row holds an empty code and a zero quantity, showing that default values are
        // written out rather than skipped.
        req.FRighe = {TProvaRiga{QStringLiteral("R1"), 1}, TProvaRiga{QString(), 0}};

        QCOMPARE(ObjectToJsonString(req),
                 QStringLiteral("{\"Testo\":\"ab c\",\"Vuoto\":\"\",\"Intero\":-42,\"Decimale\":2.5,"
                                "\"Chiuso\":true,\"Aperto\":false,\"Codici\":[\"C1\",\"C\\/2\"],"
                                "\"NessunCodice\":[],\"Dettaglio\":{\"Codice\":\"X9\",\"Quantita\":3},"
                                "\"Assente\":null,\"Righe\":[{\"Codice\":\"R1\",\"Quantita\":1},"
                                "{\"Codice\":\"\",\"Quantita\":0}],\"UtenteId\":12,\"Ditta\":\"D01\"}"));
    }

    void writesAnswerBaseFields()
    {
        // The expected text has Status as the quoted string "0" and an empty Messaggio.
        QCOMPARE(ObjectToJsonString(TResponse(0)), QStringLiteral("{\"Status\":\"0\",\"Messaggio\":\"\"}"));
    }

    // Numbers as JSON numbers with a '.' decimal point, never locale-formatted, and exact
    // enough to read back the same value.
    void writesNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint32>("integer");
        QTest::addColumn<QString>("written");

        // A whole double is written without a fractional part: 3.0 gives 3.
        QTest::newRow("whole double") << 3.0 << 0 << QStringLiteral("{\"Valore\":3,\"Intero\":0}");
        QTest::newRow("fractions") << -0.125 << 7 << QStringLiteral("{\"Valore\":-0.125,\"Intero\":7}");
        // 0.1 has no exact binary form, yet it comes out as 0.1: the shortest digits that read
        // back to the same double.
        QTest::newRow("shortest round trip") << 0.1 << -1 << QStringLiteral("{\"Valore\":0.1,\"Intero\":-1}");
        QTest::newRow("weight") << 1234.56 << 0 << QStringLiteral("{\"Valore\":1234.56,\"Intero\":0}");
        // The qint32 minimum must appear in full, with its sign.
        QTest::newRow("integer limits") << 0.0 << std::numeric_limits<qint32>::min()
                                        << QStringLiteral("{\"Valore\":0,\"Intero\":-2147483648}");
    }
    void writesNumbers()
    {
        QFETCH(double, value);
        QFETCH(qint32, integer);
        QFETCH(QString, written);
        // A default-constructed QLocale copies the current default, so it can be put back
        // afterwards.
        const QLocale before;
        // Under this locale, formatting that followed the default would write 2,5 instead of 2.5.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); // decimal comma
        TProvaNumero obj;
        obj.FValore = value;
        obj.FIntero = integer;
        const QString json = ObjectToJsonString(obj);
        // Restored before QCOMPARE, because a failing QCOMPARE returns from the function and would
        // otherwise leave the Italian default set for later rows.
        QLocale::setDefault(before);
        QCOMPARE(json, written);
    }
};

// Generates main() with a non-GUI application object and runs every private slot in declaration
// order.
QTEST_GUILESS_MAIN(TestJsonWriter)
#include "tst_jsonwriter.moc"
