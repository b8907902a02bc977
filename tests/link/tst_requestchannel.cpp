#include "LoopbackHost.h"
#include "RequestChannel.h"
#include "SettingsStore.h"
#include "TestHome.h"

#include <QTest>

namespace {

struct TProvaRequest : TRequest
{
    QString FCodice;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Codice", &TProvaRequest::FCodice)),
                              TRequest::jsonFields());
    }
};

void logIn(const QString &ditta, qint32 userId = 7)
{
    auto s = std::make_shared<TSessione>();
    s->FUserId = userId;
    s->FUtente = QStringLiteral("mario");
    s->FDitta = ditta;
    SetCurrentSession(s);
}

} // namespace

class TestRequestChannel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        logIn(QStringLiteral("D01"));
    }
    void cleanup()
    {
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
    }

    void stampedRequest_goesOutWithSessionIdentityAndExactBytes()
    {
        FHost->answerJson("/Prova/Input", "{\"Status\":\"1\",\"Messaggio\":\"\"}");
        TProvaRequest req;
        req.FUtenteId = 99;
        req.FDitta = QStringLiteral("ALTRA");
        req.FCodice = QStringLiteral("à/\"x\n");
        QString answer;
        SendRequest(QStringLiteral("Prova/Input"), req, answer);

        QCOMPARE(answer, QStringLiteral("{\"Status\":\"1\",\"Messaggio\":\"\"}"));
        const auto reqs = FHost->requests();
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].method, QByteArray("POST"));
        QCOMPARE(reqs[0].target, QByteArray("/Prova/Input"));
        QCOMPARE(reqs[0].body, QByteArray("{\"Codice\":\"\\u00E0\\/\\\"x\\n\",\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        QCOMPARE(reqs[0].header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(reqs[0].header("Accept"),
                 QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,*/*;q=0.8"));
        QCOMPARE(reqs[0].header("User-Agent"),
                 QByteArray("Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
                            "Chrome/52.0.2743.116 Safari/537.36"));
        QVERIFY(!reqs[0].hasHeader("Authorization"));
    }

    // A long scan list must not make the client wait for a 100-continue the host never sends.
    void largeBody_goesOutWithoutExpect()
    {
        FHost->answerJson("/Prova/Input", "{\"Status\":\"1\"}");
        TProvaRequest req;
        req.FCodice = QString(4000, u'C');
        QString answer;
        SendRequest(QStringLiteral("Prova/Input"), req, answer);

        const auto reqs = FHost->requests();
        QCOMPARE(reqs.size(), 1);
        QVERIFY(!reqs[0].hasHeader("Expect"));
        QCOMPARE(reqs[0].body,
                 QByteArray("{\"Codice\":\"" + QByteArray(4000, 'C') + "\",\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        QCOMPARE(answer, QStringLiteral("{\"Status\":\"1\"}"));
    }

    void storedAddressEndingInSlash_givesDoubleSlash()
    {
        WriteSetting(QStringLiteral("Url"), FHost->url() + u'/');
        FHost->answerJson("//PosizPallet/InputPallet", "{\"Status\":\"1\"}");
        TProvaRequest req;
        QString answer;
        SendRequest(QStringLiteral("PosizPallet/InputPallet"), req, answer);

        QCOMPARE(FHost->requestCount(), 1);
        QCOMPARE(FHost->requests()[0].target, QByteArray("//PosizPallet/InputPallet"));
        QCOMPARE(answer, QStringLiteral("{\"Status\":\"1\"}"));
    }

    void noCompany_sendsNothing_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("nobody logged in") << false;
        QTest::newRow("logged in, no company chosen") << true;
    }
    void noCompany_sendsNothing()
    {
        QFETCH(bool, loggedIn);
        if (loggedIn)
            logIn(QString());
        else
            ClearCurrentSession();
        FHost->answerJson("/Prova/Input", "{\"Status\":\"1\"}");
        TProvaRequest req;
        QString answer = QStringLiteral("come passata");
        SendRequest(QStringLiteral("Prova/Input"), req, answer);

        QCOMPARE(answer, QStringLiteral("come passata"));
        QCOMPARE(FHost->requestCount(), 0);
        QCOMPARE(req.FDitta, QString());
    }

    // A saved address and a change of company apply to the very next request.
    void addressAndSessionReadAtEveryCall()
    {
        LoopbackHost other;
        FHost->answerJson("/Prova/Input", "{\"Status\":\"1\"}");
        other.answerJson("/Prova/Input", "{\"Status\":\"2\"}");
        TProvaRequest req;
        QString first;
        SendRequest(QStringLiteral("Prova/Input"), req, first);

        WriteSetting(QStringLiteral("Url"), other.url());
        logIn(QStringLiteral("D02"), 8);
        QString second;
        SendRequest(QStringLiteral("Prova/Input"), req, second);

        QCOMPARE(first, QStringLiteral("{\"Status\":\"1\"}"));
        QCOMPARE(second, QStringLiteral("{\"Status\":\"2\"}"));
        QCOMPARE(FHost->requestCount(), 1);
        QCOMPARE(other.requestCount(), 1);
        QCOMPARE(other.requests()[0].body, QByteArray("{\"Codice\":\"\",\"UtenteId\":8,\"Ditta\":\"D02\"}"));
    }

    // The answer is decoded by the charset its Content-Type names, byte for byte as Latin-1
    // when it names none or one the client does not know.
    void decodesAnswerByItsCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("decoded");

        const QByteArray latin1 = "{\"Messaggio\":\"Quantit\xE0 errata\"}";
        const QByteArray utf8 = "{\"Messaggio\":\"Quantit\xC3\xA0 errata \xE2\x82\xAC\"}";
        QTest::newRow("ISO-8859-1") << QByteArray("application/json; charset=ISO-8859-1") << latin1
                                    << QStringLiteral("{\"Messaggio\":\"Quantità errata\"}");
        QTest::newRow("no charset") << QByteArray("application/json") << latin1
                                    << QStringLiteral("{\"Messaggio\":\"Quantità errata\"}");
        QTest::newRow("no Content-Type") << QByteArray() << latin1
                                         << QStringLiteral("{\"Messaggio\":\"Quantità errata\"}");
        QTest::newRow("unknown charset") << QByteArray("application/json; charset=x-sconosciuto") << latin1
                                         << QStringLiteral("{\"Messaggio\":\"Quantità errata\"}");
        QTest::newRow("utf-8") << QByteArray("application/json; charset=utf-8") << utf8
                               << QStringLiteral("{\"Messaggio\":\"Quantità errata €\"}");
        QTest::newRow("quoted UTF-8") << QByteArray("application/json;charset=\"UTF-8\"") << utf8
                                      << QStringLiteral("{\"Messaggio\":\"Quantità errata €\"}");
        QTest::newRow("UTF-8 bytes, no charset") << QByteArray("application/json") << QByteArray("\"\xC3\xA0\"")
                                                 << QStringLiteral("\"\u00C3\u00A0\"");
    }
    void decodesAnswerByItsCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, decoded);
        LoopbackHost::Answer a;
        a.contentType = contentType;
        a.body = body;
        FHost->answer("/Prova/Input", a);
        TProvaRequest req;
        QString answer;
        SendRequest(QStringLiteral("Prova/Input"), req, answer);
        QCOMPARE(answer, decoded);
    }

    // What a screen gets back for answers that arrive fine but hold no object.
    void answerWithoutObject_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("raises");

        QTest::newRow("empty body") << QByteArray("application/json") << QByteArray() << false;
        QTest::newRow("spaces only") << QByteArray("application/json") << QByteArray("  \r\n") << false;
        QTest::newRow("null") << QByteArray("application/json") << QByteArray("null") << false;
        QTest::newRow("empty array") << QByteArray("application/json") << QByteArray("[]") << true;
        QTest::newRow("HTML page with 200") << QByteArray("text/html")
                                            << QByteArray("<html><body>Servizio non disponibile</body></html>")
                                            << true;
    }
    void answerWithoutObject()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, raises);
        LoopbackHost::Answer a;
        a.contentType = contentType;
        a.body = body;
        FHost->answer("/Prova/Input", a);
        TProvaRequest req;
        QString answer;
        SendRequest(QStringLiteral("Prova/Input"), req, answer);
        QCOMPARE(answer, QString::fromLatin1(body));

        QString raised;
        std::unique_ptr<TResponse> obj;
        try {
            obj = JsonToObject<TResponse>(answer);
        } catch (const EConversionError &e) {
            raised = e.text();
        }
        QVERIFY(!obj);
        QCOMPARE(raised, raises ? QStringLiteral("The input value is not a valid Object") : QString());
    }

private:
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
};

QTEST_GUILESS_MAIN(TestRequestChannel)
#include "tst_requestchannel.moc"
