#include "Json.h"
#include "LoopbackHost.h"
#include "Messages.h"
#include "RequestChannel.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QTest>

namespace {

// Shaped like a print target: a request record of its own, carried inside another request.
struct TProvaStampante : TRequest
{
    QString FServer;
    qint32 FStampante1 = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Server", &TProvaStampante::FServer),
                                         JsonField("Stampante1", &TProvaStampante::FStampante1)),
                              TRequest::jsonFields());
    }
};

struct TProvaStampaRequest : TRequest
{
    QString FBarcode;
    TProvaStampante FStampante;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Barcode", &TProvaStampaRequest::FBarcode),
                                         JsonField("Stampante", &TProvaStampaRequest::FStampante)),
                              TRequest::jsonFields());
    }
};

// An answer carrying a plain record that its constructor presets, like the outcome of an answer.
struct TProvaInfo
{
    QString FSpedizione = QStringLiteral("nessuna");
    qint32 FColli = -1;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Spedizione", &TProvaInfo::FSpedizione), JsonField("Colli", &TProvaInfo::FColli));
    }
};

struct TProvaInfoResponse : TResponse
{
    TProvaInfo FInfo;
    QString FNota;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(
            std::tuple(JsonField("Info", &TProvaInfoResponse::FInfo), JsonField("Nota", &TProvaInfoResponse::FNota)),
            TResponse::jsonFields());
    }
};

} // namespace

// A record inside a message that is always there (a print target, a label's info).
class TestJsonNestedRecord : public QObject
{
    Q_OBJECT

private slots:
    // Written as an object in its place; its own members first, then its base's.
    void writtenAsObjectInDeclarationOrder()
    {
        TProvaStampaRequest req;
        req.FBarcode = QStringLiteral("C0001");
        req.FStampante.FServer = QStringLiteral("SRV/1");
        req.FStampante.FStampante1 = 4;
        req.FStampante.FUtenteId = 90;
        req.FStampante.FDitta = QStringLiteral("STAMPA");
        req.FUtenteId = 7;
        req.FDitta = QStringLiteral("D01");

        QCOMPARE(ObjectToJsonString(req),
                 QStringLiteral("{\"Barcode\":\"C0001\",\"Stampante\":{\"Server\":\"SRV\\/1\",\"Stampante1\":4,"
                                "\"UtenteId\":90,\"Ditta\":\"STAMPA\"},\"UtenteId\":7,\"Ditta\":\"D01\"}"));
    }

    // A new record is written whole, with its initial values, never as null.
    void newRecordWrittenWithInitialValues()
    {
        QCOMPARE(ObjectToJsonString(TProvaInfoResponse()),
                 QStringLiteral("{\"Info\":{\"Spedizione\":\"nessuna\",\"Colli\":-1},\"Nota\":\"\",\"Status\":\"\","
                                "\"Messaggio\":\"\"}"));
    }

    // What the host leaves out, or sends as null, keeps the record's initial values; the
    // members it sends fill the record, and the members around it are read as usual.
    void readFromAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("spedizione");
        QTest::addColumn<int>("colli");
        QTest::addColumn<QString>("nota");

        QTest::newRow("whole") << QStringLiteral(R"({"Status":"1","Info":{"Spedizione":"S1","Colli":3},"Nota":"n"})")
                               << QStringLiteral("S1") << 3 << QStringLiteral("n");
        QTest::newRow("absent") << QStringLiteral(R"({"Status":"1","Nota":"n"})") << QStringLiteral("nessuna") << -1
                                << QStringLiteral("n");
        QTest::newRow("null") << QStringLiteral(R"({"Status":"1","Info":null,"Nota":"n"})")
                              << QStringLiteral("nessuna") << -1 << QStringLiteral("n");
        QTest::newRow("empty object") << QStringLiteral(R"({"Info":{}})") << QStringLiteral("nessuna") << -1
                                      << QString();
        QTest::newRow("one member, the other null")
            << QStringLiteral(R"({"Info":{"Colli":"12","Spedizione":null}})") << QStringLiteral("nessuna") << 12
            << QString();
        QTest::newRow("unknown members ignored")
            << QStringLiteral(R"({"Info":{"Spedizione":"S2","Altro":[1,2]},"Extra":{}})") << QStringLiteral("S2") << -1
            << QString();
    }
    void readFromAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, spedizione);
        QFETCH(int, colli);
        QFETCH(QString, nota);

        const std::unique_ptr<TProvaInfoResponse> obj = JsonToObject<TProvaInfoResponse>(answer);
        QVERIFY(obj);
        QCOMPARE(obj->FInfo.FSpedizione, spedizione);
        QCOMPARE(obj->FInfo.FColli, colli);
        QCOMPARE(obj->FNota, nota);
    }

    // Written and read back, the request is the same, the nested stamp included.
    void roundTrip()
    {
        TProvaStampaRequest req;
        req.FBarcode = QStringLiteral("Ç/1");
        req.FStampante.FServer = QStringLiteral("SRV");
        req.FStampante.FStampante1 = 2;
        req.FStampante.FUtenteId = 90;
        req.FStampante.FDitta = QStringLiteral("STAMPA");
        req.FUtenteId = 7;
        req.FDitta = QStringLiteral("D01");

        const std::unique_ptr<TProvaStampaRequest> back = JsonToObject<TProvaStampaRequest>(ObjectToJsonString(req));
        QVERIFY(back);
        QCOMPARE(back->FBarcode, req.FBarcode);
        QCOMPARE(back->FStampante.FServer, QStringLiteral("SRV"));
        QCOMPARE(back->FStampante.FStampante1, 2);
        QCOMPARE(back->FStampante.FUtenteId, 90);
        QCOMPARE(back->FStampante.FDitta, QStringLiteral("STAMPA"));
        QCOMPARE(back->FUtenteId, 7);
        QCOMPARE(back->FDitta, QStringLiteral("D01"));
    }

    // Anything but an object or null where the record stands is a conversion error naming it.
    void notAnObject_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("member");
        QTest::newRow("text") << QStringLiteral(R"({"Info":"S1"})") << QStringLiteral("Info");
        QTest::newRow("number") << QStringLiteral(R"({"Info":5})") << QStringLiteral("Info");
        QTest::newRow("array") << QStringLiteral(R"({"Info":[{"Spedizione":"S1"}]})") << QStringLiteral("Info");
        QTest::newRow("false") << QStringLiteral(R"({"Info":false})") << QStringLiteral("Info");
        QTest::newRow("inside the record") << QStringLiteral(R"({"Info":{"Colli":"tre"}})") << QStringLiteral("Colli");
    }
    void notAnObject()
    {
        QFETCH(QString, answer);
        QFETCH(QString, member);
        try {
            JsonToObject<TProvaInfoResponse>(answer);
            QFAIL("no conversion error raised");
        } catch (const EConversionError &e) {
            QVERIFY2(e.text().contains(QString(u'"' + member + u'"')), qPrintable(e.text()));
        }
    }

    // The channel stamps the request it sends, not the records inside it: a print target
    // prints under its own user and company, which may differ from the operator's.
    void channelStampsOnlyTheOuterRequest()
    {
        TestHome home;
        LoopbackHost host;
        host.answerJson("/Labrix/Prova", R"({"Status":"1"})");
        WriteSetting(QStringLiteral("Url"), host.url());
        LogInForTest(QStringLiteral("D01"), 7);

        TProvaStampaRequest req;
        req.FBarcode = QStringLiteral("C1");
        req.FStampante.FServer = QStringLiteral("SRV");
        req.FStampante.FStampante1 = 1;
        req.FStampante.FUtenteId = 90;
        req.FStampante.FDitta = QStringLiteral("STAMPA");
        QString answer;
        SendRequest(QStringLiteral("Labrix/Prova"), req, answer);
        ClearCurrentSession();

        const QList<LoopbackHost::Request> requests = host.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].body, QByteArray("{\"Barcode\":\"C1\",\"Stampante\":{\"Server\":\"SRV\",\"Stampante1\":1,"
                                              "\"UtenteId\":90,\"Ditta\":\"STAMPA\"},\"UtenteId\":7,\"Ditta\":\"D01\"}"));
    }
};

QTEST_GUILESS_MAIN(TestJsonNestedRecord)
#include "tst_jsonnestedrecord.moc"
