/*
 * Tests how answers are read. ReadAnswer tells blank or null input (no object and no error) apart
 * from anything that is not exactly one JSON object (the notAnObject text), and it does so the
 * same way for text and for UTF-8 bytes. JsonToObject fills fields by exact member name through
 * each type's jsonFields tuple and converts between numbers and numeric text. When a value does
 * not fit its field, it raises EConversionError naming the member. TProvaPresetResponse presets
 * Status so untouched fields can be seen, and TProvaTuttiResponse has one field of each kind read
 * here.
 */
#include "Json.h"
#include "Messages.h"
#include "ReadAnswer.h"

#include <QTest>

namespace {

// The error text ReadAnswer reports for input that is neither blank, null nor a single object.
const QString notAnObject = QStringLiteral("The input value is not a valid Object");

// Answers of several steps preset the outcome in their constructor before reading.
struct TProvaPresetResponse : TResponse
{
    // Presets Status to "0"; the rows below show that the preset survives when Status is missing
    // or misspelled.
    TProvaPresetResponse() : TResponse(QStringLiteral("0")) {}

    // No members beyond TResponse's Status and Messaggio.
    static constexpr auto jsonFields() { return TResponse::jsonFields(); }
};

// A plain record with no base, used both as an optional field and as list elements.
struct TProvaRiga
{
    QString FCodice;
    // Stays 0 when the member is absent, as for the second row of Righe.
    qint32 FQuantita = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Codice", &TProvaRiga::FCodice),
                          JsonField("Quantita", &TProvaRiga::FQuantita));
    }
};

struct TProvaTuttiResponse : TResponse
{
    QString FDescrizione;
    qint32 FColli = 0;
    double FPeso = 0;
    bool FChiuso = false;
    QStringList FCodici;
    // Left empty when the answer sends null for it.
    std::optional<TProvaRiga> FDettaglio;
    QList<TProvaRiga> FRighe;

    // Own members first, then TResponse's, joined with tuple_cat.
    static constexpr auto jsonFields()
    {
        using R = TProvaTuttiResponse;
        return std::tuple_cat(std::tuple(JsonField("Descrizione", &R::FDescrizione),
                                         JsonField("Colli", &R::FColli), JsonField("Peso", &R::FPeso),
                                         JsonField("Chiuso", &R::FChiuso), JsonField("Codici", &R::FCodici),
                                         JsonField("Dettaglio", &R::FDettaglio),
                                         JsonField("Righe", &R::FRighe)),
                              TResponse::jsonFields());
    }
};

// Qt's JSON parser refuses objects and arrays nested deeper than this.
constexpr int kDeepest = 1024;

// An answer holding objects nested levels deep in all, in a member no answer reads.
QString nested(int levels)
{
    // Builds levels - 1 opening prefixes, an empty object and the matching braces; nested(3) gives
    // {"Annidato":{"Annidato":{}}}, three objects deep.
    return QStringLiteral("{\"Annidato\":").repeated(levels - 1) + QStringLiteral("{}")
           + QStringLiteral("}").repeated(levels - 1);
}

} // namespace

class TestJsonReader : public QObject
{
    Q_OBJECT

private slots:
    // Answers that are not an object: nothing for an empty or `null` answer, the conversion
    // error for everything else.
    void answerThatIsNoObject_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("error"); // empty: no object and no error

        // Empty text, blanks only, null, or null among blanks all give neither an object nor an
        // error.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("spaces") << QStringLiteral("   ") << QString();
        QTest::newRow("tabs and newlines") << QStringLiteral("\t\r\n \n") << QString();
        QTest::newRow("null") << QStringLiteral("null") << QString();
        QTest::newRow("null among blanks") << QStringLiteral(" \r\nnull\n") << QString();
        QTest::newRow("empty array") << QStringLiteral("[]") << notAnObject;
        QTest::newRow("array of an object") << QStringLiteral("[{\"Status\":\"1\"}]") << notAnObject;
        QTest::newRow("string") << QStringLiteral("\"1\"") << notAnObject;
        QTest::newRow("bare number") << QStringLiteral("1") << notAnObject;
        QTest::newRow("true") << QStringLiteral("true") << notAnObject;
        QTest::newRow("false") << QStringLiteral("false") << notAnObject;
        QTest::newRow("HTML page") << QStringLiteral("<html><body><h1>Errore</h1></body></html>")
                                   << notAnObject;
        QTest::newRow("garbage") << QStringLiteral("Status=1") << notAnObject;
        QTest::newRow("cut-off object") << QStringLiteral("{\"Status\":\"1\"") << notAnObject;
        QTest::newRow("two objects") << QStringLiteral("{\"Status\":\"1\"},{}") << notAnObject;
        // A leading byte-order mark makes the answer fail like any other leading character.
        QTest::newRow("object after a byte-order mark") << QStringLiteral("\uFEFF{\"Status\":\"1\"}") << notAnObject;
        QTest::newRow("object after a control character") << QStringLiteral("\x01{\"Status\":\"1\"}") << notAnObject;
        // Fourteen characters of object plus a trailing NUL, included through the explicit length
        // of 15.
        QTest::newRow("object before a NUL") << QString::fromLatin1("{\"Status\":\"1\"}\0", 15) << notAnObject;
        // At kDeepest levels the parser refuses the answer; the same shape one level shallower is
        // accepted further down.
        QTest::newRow("objects nested to the parser's limit") << nested(kDeepest) << notAnObject;
    }
    void answerThatIsNoObject()
    {
        QFETCH(QString, answer);
        QFETCH(QString, error);
        // Read once as text, then again below from its UTF-8 bytes; both reads must give the same
        // error and no object.
        const auto read = ReadAnswer<TResponse>(answer);
        QCOMPARE(read.error, error);
        QVERIFY(!read.object);

        const auto fromBytes = ReadAnswer<TResponse>(answer.toUtf8());
        QCOMPARE(fromBytes.error, error);
        QVERIFY(!fromBytes.object);
    }

    // The bytes of an answer read as its text does.
    void objectFromBytes_readsAsFromText_data()
    {
        QTest::addColumn<QString>("answer");

        // The accented letter and the euro sign check that decoding the bytes matches the text.
        QTest::newRow("flat") << QStringLiteral("{\"Status\":\"1\",\"Messaggio\":\"Collo gi\u00E0 letto \u20AC\"}");
        QTest::newRow("among blanks") << QStringLiteral(" \r\n{\"Status\":\"1\"}\t\n");
        QTest::newRow("nested just below the parser's limit") << nested(kDeepest - 1);
    }
    void objectFromBytes_readsAsFromText()
    {
        QFETCH(QString, answer);
        const auto fromText = ReadAnswer<TResponse>(answer);
        const auto fromBytes = ReadAnswer<TResponse>(answer.toUtf8());
        QCOMPARE(fromText.error, QString());
        QCOMPARE(fromBytes.error, QString());
        QVERIFY(fromText.object && fromBytes.object);
        // Both reads must fill the same values into the two fields.
        QCOMPARE(fromBytes.object->FStatus, fromText.object->FStatus);
        QCOMPARE(fromBytes.object->FMessaggio, fromText.object->FMessaggio);
    }

    // Members fill the fields of the same name, exactly as spelled; the rest keeps what the
    // constructor set.
    void membersMatchFields_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("messaggio");

        QTest::newRow("both members") << QStringLiteral("{\"Status\":\"1\",\"Messaggio\":\"ok\"}")
                                      << QStringLiteral("1") << QStringLiteral("ok");
        QTest::newRow("extra members ignored")
            << QStringLiteral("{\"Extra\":5,\"Status\":\"2\",\"Lista\":[1,{}],\"Obj\":{\"Status\":\"9\"},"
                              "\"Messaggio\":\"Collo gi\\u00E0 letto\"}")
            << QStringLiteral("2") << QStringLiteral("Collo già letto");
        QTest::newRow("missing Messaggio is empty") << QStringLiteral("{\"Status\":\"1\"}")
                                                    << QStringLiteral("1") << QString();
        // Status is absent, so the constructor's "0" stays.
        QTest::newRow("missing Status keeps preset") << QStringLiteral("{\"Messaggio\":\"no\"}")
                                                     << QStringLiteral("0") << QStringLiteral("no");
        QTest::newRow("empty object") << QStringLiteral("{}") << QStringLiteral("0") << QString();
        // Neither member matches its field, so Status keeps "0" and Messaggio stays empty.
        QTest::newRow("names are case-sensitive")
            << QStringLiteral("{\"status\":\"1\",\"MESSAGGIO\":\"x\"}") << QStringLiteral("0") << QString();
        // A number read into a text field becomes its text: 1 gives "1" and 12.5 gives "12.5".
        QTest::newRow("number into text") << QStringLiteral("{\"Status\":1,\"Messaggio\":12.5}")
                                          << QStringLiteral("1") << QStringLiteral("12.5");
    }
    void membersMatchFields()
    {
        QFETCH(QString, answer);
        QFETCH(QString, status);
        QFETCH(QString, messaggio);
        const auto obj = JsonToObject<TProvaPresetResponse>(answer);
        QVERIFY(obj);
        QCOMPARE(obj->FStatus, status);
        QCOMPARE(obj->FMessaggio, messaggio);
        // isSuccess agrees with whether the Status read is "1".
        QCOMPARE(obj->isSuccess(), status == QLatin1StringView("1"));
    }

    void fillsEveryFieldType()
    {
        const auto obj = JsonToObject<TProvaTuttiResponse>(QStringLiteral(
            "{ \"Status\" : \"1\", \"Descrizione\": \"Pallet \\/ 3\\n\\u00E0\", \"Colli\": 12,"
            " \"Peso\": 81.25, \"Chiuso\": true, \"Codici\": [\"A1\", \"\", \"B2\"],"
            " \"Dettaglio\": {\"Codice\": \"X9\", \"Quantita\": 4, \"Extra\": null},"
            " \"Righe\": [{\"Codice\": \"R1\", \"Quantita\": 1}, {\"Codice\": \"R2\"}] }"));
        QVERIFY(obj);
        QCOMPARE(obj->FStatus, QStringLiteral("1"));
        // Messaggio is absent from the answer, so it stays empty.
        QCOMPARE(obj->FMessaggio, QString());
        QCOMPARE(obj->FDescrizione, QStringLiteral("Pallet / 3\nà"));
        QCOMPARE(obj->FColli, 12);
        QCOMPARE(obj->FPeso, 81.25);
        QCOMPARE(obj->FChiuso, true);
        // The empty element is kept in its place as an empty string.
        QCOMPARE(obj->FCodici, QStringList({QStringLiteral("A1"), QString(), QStringLiteral("B2")}));
        QVERIFY(obj->FDettaglio);
        QCOMPARE(obj->FDettaglio->FCodice, QStringLiteral("X9"));
        QCOMPARE(obj->FDettaglio->FQuantita, 4);
        QCOMPARE(obj->FRighe.size(), 2);
        QCOMPARE(obj->FRighe[0].FCodice, QStringLiteral("R1"));
        QCOMPARE(obj->FRighe[0].FQuantita, 1);
        QCOMPARE(obj->FRighe[1].FCodice, QStringLiteral("R2"));
        QCOMPARE(obj->FRighe[1].FQuantita, 0);
    }

    void absentRecordAndArrays()
    {
        // A null optional record stays empty, and empty arrays give empty lists.
        const auto obj = JsonToObject<TProvaTuttiResponse>(
            QStringLiteral("{\"Status\":\"1\",\"Dettaglio\":null,\"Righe\":[],\"Codici\":[]}"));
        QVERIFY(obj);
        QVERIFY(!obj->FDettaglio);
        QVERIFY(obj->FRighe.isEmpty());
        QVERIFY(obj->FCodici.isEmpty());
    }

    void convertsNumbersAndNumericTexts_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("descrizione");
        QTest::addColumn<qint32>("colli");
        QTest::addColumn<double>("peso");

        QTest::newRow("integer into text") << QStringLiteral("{\"Descrizione\":40}") << QStringLiteral("40")
                                           << 0 << 0.0;
        // an SSCC pallet code sent as a number: beyond a double's 17 digits, yet every one kept
        QTest::newRow("18-digit code into text") << QStringLiteral("{\"Descrizione\":123456789012345678}")
                                                 << QStringLiteral("123456789012345678") << 0 << 0.0;
        // The smallest 64-bit integer is kept as text, digit for digit.
        QTest::newRow("64-bit limit into text") << QStringLiteral("{\"Descrizione\":-9223372036854775808}")
                                                << QStringLiteral("-9223372036854775808") << 0 << 0.0;
        // 12.50 becomes "12.5": the trailing zero is not kept.
        QTest::newRow("fraction into text") << QStringLiteral("{\"Descrizione\":12.50}") << QStringLiteral("12.5")
                                            << 0 << 0.0;
        QTest::newRow("numeric text into integer") << QStringLiteral("{\"Colli\":\"-17\"}") << QString()
                                                   << -17 << 0.0;
        QTest::newRow("numeric text into double") << QStringLiteral("{\"Peso\":\"12.75\"}") << QString() << 0
                                                  << 12.75;
        QTest::newRow("integer into double") << QStringLiteral("{\"Peso\":3}") << QString() << 0 << 3.0;
        // 6.0 has no fraction, so it is accepted into an integer, whereas 2.5 is rejected below.
        QTest::newRow("whole double into integer") << QStringLiteral("{\"Colli\":6.0}") << QString() << 6
                                                   << 0.0;
    }
    void convertsNumbersAndNumericTexts()
    {
        QFETCH(QString, answer);
        QFETCH(QString, descrizione);
        QFETCH(qint32, colli);
        QFETCH(double, peso);
        const auto obj = JsonToObject<TProvaTuttiResponse>(answer);
        QVERIFY(obj);
        QCOMPARE(obj->FDescrizione, descrizione);
        QCOMPARE(obj->FColli, colli);
        QCOMPARE(obj->FPeso, peso);
    }

    // A value that does not fit its field is a conversion error naming the member, never a
    // silently wrong or zero field.
    void unconvertibleValue_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("member");

        // Each row names the member the error text must quote.
        QTest::newRow("text into integer") << QStringLiteral("{\"Colli\":\"dodici\"}") << QStringLiteral("Colli");
        QTest::newRow("fraction into integer") << QStringLiteral("{\"Colli\":2.5}") << QStringLiteral("Colli");
        // 4000000000 is above qint32's largest value, 2147483647, so it is an error and not a
        // wrapped value.
        QTest::newRow("integer overflow") << QStringLiteral("{\"Colli\":\"4000000000\"}")
                                          << QStringLiteral("Colli");
        QTest::newRow("text into double") << QStringLiteral("{\"Peso\":\"pesante\"}") << QStringLiteral("Peso");
        // the parser has already rounded it: read as text it would be another code
        QTest::newRow("20-digit number into text") << QStringLiteral("{\"Descrizione\":12345678901234567890}")
                                                   << QStringLiteral("Descrizione");
        QTest::newRow("text into Boolean") << QStringLiteral("{\"Chiuso\":\"forse\"}") << QStringLiteral("Chiuso");
        // An object or array where text is expected is an error, not a text form of it.
        QTest::newRow("object into text") << QStringLiteral("{\"Status\":{\"a\":1}}") << QStringLiteral("Status");
        QTest::newRow("array into text") << QStringLiteral("{\"Messaggio\":[\"a\"]}")
                                         << QStringLiteral("Messaggio");
        QTest::newRow("text into array") << QStringLiteral("{\"Codici\":\"A1\"}") << QStringLiteral("Codici");
        // One bad element fails the whole array, named by the array's member.
        QTest::newRow("object in text array") << QStringLiteral("{\"Codici\":[\"A1\",{}]}")
                                              << QStringLiteral("Codici");
        QTest::newRow("number into record") << QStringLiteral("{\"Dettaglio\":5}") << QStringLiteral("Dettaglio");
        QTest::newRow("text in record array") << QStringLiteral("{\"Righe\":[\"R1\"]}") << QStringLiteral("Righe");
        // An error inside a nested record names the inner member, Quantita, not Dettaglio.
        QTest::newRow("inside a nested record") << QStringLiteral("{\"Dettaglio\":{\"Quantita\":\"molti\"}}")
                                                << QStringLiteral("Quantita");
    }
    void unconvertibleValue()
    {
        QFETCH(QString, answer);
        QFETCH(QString, member);
        try {
            JsonToObject<TProvaTuttiResponse>(answer);
            QFAIL("no conversion error raised");
        } catch (const EConversionError &e) {
            // The member must appear in quotes, for example "Colli", and the text is printed when
            // it does not.
            QVERIFY2(e.text().contains(QString(u'"' + member + u'"')), qPrintable(e.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_jsonreader.moc"
