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

enum class Address { Host, Closed, Unresolvable, NoneStored };

} // namespace

Q_DECLARE_METATYPE(Address)
Q_DECLARE_METATYPE(LoopbackHost::Fault)

// Every way the exchange can fail reaches the caller as an EHttpError whose text tells the
// operator which address was tried and what went wrong.
class TestTransportFailures : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        auto s = std::make_shared<TSessione>();
        s->FUserId = 7;
        s->FDitta = QStringLiteral("D01");
        SetCurrentSession(s);
        // the 10 s of the terminal, shortened so a silent host costs a second at most
        FSavedTimeouts = CurrentHttpTimeouts();
        SetHttpTimeouts({std::chrono::milliseconds(2000), std::chrono::milliseconds(300)});
    }
    void cleanup()
    {
        SetHttpTimeouts(FSavedTimeouts);
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
    }

    void raisesErrorNamingUrlAndFailure_data()
    {
        QTest::addColumn<Address>("address");
        QTest::addColumn<int>("status");
        QTest::addColumn<LoopbackHost::Fault>("fault");
        QTest::addColumn<QString>("failure");

        using F = LoopbackHost::Fault;
        QTest::newRow("refused") << Address::Closed << 200 << F::None
                                 << QStringLiteral("connessione rifiutata o host non raggiungibile");
        QTest::newRow("unresolvable host") << Address::Unresolvable << 200 << F::None
                                           << QStringLiteral("nome dell'host sconosciuto");
        QTest::newRow("no address stored") << Address::NoneStored << 200 << F::None
                                           << QStringLiteral("indirizzo dell'host non valido");
        QTest::newRow("never answers") << Address::Host << 200 << F::NeverAnswer
                                       << QStringLiteral("nessuna risposta dall'host entro 0.3 s");
        QTest::newRow("stalls after headers") << Address::Host << 200 << F::StallAfterHeaders
                                              << QStringLiteral("nessuna risposta dall'host entro 0.3 s");
        QTest::newRow("closes mid-answer") << Address::Host << 200 << F::CloseMidBody
                                           << QStringLiteral("connessione interrotta dall'host prima della fine della risposta");
        QTest::newRow("HTTP 500 with HTML") << Address::Host << 500 << F::None
                                            << QStringLiteral("l'host ha risposto HTTP 500 Internal Server Error");
        QTest::newRow("HTTP 404") << Address::Host << 404 << F::None
                                  << QStringLiteral("l'host ha risposto HTTP 404 Not Found");
    }
    void raisesErrorNamingUrlAndFailure()
    {
        QFETCH(Address, address);
        QFETCH(int, status);
        QFETCH(LoopbackHost::Fault, fault);
        QFETCH(QString, failure);

        QString base = FHost->url();
        if (address == Address::Closed) {
            LoopbackHost gone;
            base = gone.url();
        } else if (address == Address::Unresolvable) {
            base = QStringLiteral("http://nonexistent.invalid");
        } else if (address == Address::NoneStored) {
            base.clear();
        }
        WriteSetting(QStringLiteral("Url"), base);

        LoopbackHost::Answer a;
        a.status = status;
        a.fault = fault;
        if (status == 200) {
            a.body = "{\"Status\":\"1\",\"Messaggio\":\"risposta completa\"}";
        } else {
            a.contentType = "text/html";
            a.body = "<html><body><h1>Errore</h1></body></html>";
        }
        FHost->answer("/Colli/InputCollo", a);

        TProvaRequest req;
        QString answer;
        QString raised;
        try {
            SendRequest(QStringLiteral("Colli/InputCollo"), req, answer);
        } catch (const EHttpError &e) {
            raised = e.text();
        }
        QVERIFY2(raised.contains(base + QStringLiteral("/Colli/InputCollo")), qPrintable(raised));
        QVERIFY2(raised.contains(failure), qPrintable(raised));
        QVERIFY(answer.isEmpty()); // the caller sees no part of a failed answer
    }

private:
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
    HttpTimeouts FSavedTimeouts;
};

QTEST_GUILESS_MAIN(TestTransportFailures)
#include "tst_transportfailures.moc"
