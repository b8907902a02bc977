#include "Compression.h"
#include "GivingUpWait.h"
#include "LoopbackHost.h"
#include "ProvaRequest.h"
#include "RawHost.h"
#include "RequestChannel.h"
#include "SettingsStore.h"
#include "TestHome.h"

#include <QTest>
#include <QUrl>

namespace {

enum class Address { Host, Closed, Unreachable, Unresolvable, NoneStored, NotHttp };

const QString path = QStringLiteral("Colli/InputCollo");

// The error text the operator reads for a failed exchange with the host at base.
QString failedPost(const QString &base, const QString &failure)
{
    return QStringLiteral("Errore di comunicazione con l'host (POST %1/%2): %3").arg(base, path, failure);
}

const QString interrupted = QStringLiteral("connessione interrotta dall'host prima della fine della risposta");
const QString tooLarge = QStringLiteral("risposta dell'host oltre 32 MB");
const QString notHttp = QStringLiteral("l'host ha risposto in un formato diverso da HTTP");
const QString badAddress =
    QStringLiteral("indirizzo dell'host non valido (controllare \"Url\" nelle impostazioni)");

} // namespace

Q_DECLARE_METATYPE(Address)
Q_DECLARE_METATYPE(LoopbackHost::Fault)
Q_DECLARE_METATYPE(RawHost::Ending)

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
        QTest::newRow("no connection in time") << Address::Unreachable << 200 << F::None
                                               << QStringLiteral("nessuna connessione entro 0.2 s");
        QTest::newRow("unresolvable host") << Address::Unresolvable << 200 << F::None
                                           << QStringLiteral("nome dell'host sconosciuto");
        QTest::newRow("no address stored") << Address::NoneStored << 200 << F::None << badAddress;
        QTest::newRow("address of a file") << Address::NotHttp << 200 << F::None << badAddress;
        QTest::newRow("never answers") << Address::Host << 200 << F::NeverAnswer
                                       << QStringLiteral("nessuna risposta dall'host entro 0.3 s");
        QTest::newRow("stalls after headers") << Address::Host << 200 << F::StallAfterHeaders
                                              << QStringLiteral("nessuna risposta dall'host entro 0.3 s");
        QTest::newRow("closes mid-answer") << Address::Host << 200 << F::CloseMidBody << interrupted;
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

        UnreachablePort unreachable;
        const QString base = useAddress(address, status, fault, unreachable);
        GivingUpWait wait;

        QString answer;
        QCOMPARE(postExpectingFailure(answer), failedPost(base, failure));
        QCOMPARE(answer, QString()); // the caller sees no part of a failed answer
        QVERIFY(!JsonToObject<TResponse>(answer));
        // Only a request whose connection could not be opened never reached the host: that one
        // is sent again while the wait shows it (here given up at once, the same error); any
        // failure after the connection was open never is.
        const bool neverReached =
            address == Address::Closed || address == Address::Unreachable || address == Address::Unresolvable;
        QCOMPARE(wait.calls, neverReached ? 1 : 0);
        QCOMPARE(FHost->requestsTo("/Colli/InputCollo"), address == Address::Host ? 1 : 0);
    }

    // Hosts that break HTTP in ways a server library will not, byte for byte on the wire.
    void misbehavingHost_raisesErrorNamingFailure_data()
    {
        QTest::addColumn<QByteArray>("wire"); // all the host sends
        QTest::addColumn<RawHost::Ending>("ending");
        QTest::addColumn<QString>("failure");

        using E = RawHost::Ending;
        const QByteArray json = "{\"Status\":\"1\",\"Messaggio\":\"risposta completa\"}";
        const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n";
        const auto length = [](const QByteArray &body) -> QByteArray {
            return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
        };
        const QByteArray overCap(32 * 1024 * 1024 + 1, ' ');

        QTest::newRow("reset mid-answer") << ok + length(json) + json.left(20) << E::Reset << interrupted;
        QTest::newRow("reset before answering") << QByteArray() << E::Reset << interrupted;
        QTest::newRow("closes without answering") << QByteArray() << E::Close << interrupted;
        QTest::newRow("chunked answer cut off")
            << ok + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(json.size(), 16) + "\r\n"
                   + json.left(20)
            << E::Close << interrupted;
        QTest::newRow("not HTTP at all") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n") << E::Close << notHttp;
        QTest::newRow("broken status line") << QByteArray("HTTP/1.1 OK\r\n\r\n") << E::Close << notHttp;
        QTest::newRow("over 32 MB, announced") << ok + length(overCap) << E::Close << tooLarge;
        QTest::newRow("over 32 MB, unannounced") << ok + "Connection: close\r\n\r\n" + overCap << E::Close
                                                 << tooLarge;
        const QByteArray bomb = Gzip(overCap);
        QTest::newRow("over 32 MB once unzipped")
            << ok + "Content-Encoding: gzip\r\n" + length(bomb) + bomb << E::Close << tooLarge;
        // a gzip header followed by a deflate block of the reserved type
        const QByteArray broken = Gzip(json).left(10) + QByteArray(20, '\xFF');
        QTest::newRow("damaged gzip")
            << ok + "Content-Encoding: gzip\r\n" + length(broken) + broken << E::Close
            << QStringLiteral("risposta dell'host compressa in un formato sconosciuto o danneggiata");
        QTest::newRow("unknown compression")
            << ok + "Content-Encoding: x-sconosciuta\r\n" + length(json) + json << E::Close
            << QStringLiteral("risposta dell'host compressa in un formato sconosciuto o danneggiata");
    }
    void misbehavingHost_raisesErrorNamingFailure()
    {
        QFETCH(QByteArray, wire);
        QFETCH(RawHost::Ending, ending);
        QFETCH(QString, failure);
        RawHost host(wire, ending);
        WriteSetting(QStringLiteral("Url"), host.url());
        GivingUpWait wait;

        QString answer;
        QCOMPARE(postExpectingFailure(answer), failedPost(host.url(), failure));
        QCOMPARE(answer, QString());
        QVERIFY(!JsonToObject<TResponse>(answer));
        // the host had the request: never sent again
        QVERIFY(!host.lastRequest().isEmpty());
        QCOMPARE(wait.calls, 0);
    }

    // A host or proxy that drips its answer a byte at a time meets the connect and read limits
    // for ever; the whole request still ends at its total limit, which "TempoMaxRichiesta"
    // (whole seconds) replaces when it holds one.
    void drippingHost_endsAtTheTotalLimit_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("failure");
        const QString shortLimit = QStringLiteral("risposta dell'host non completa entro 0.8 s");
        QTest::newRow("no setting") << QString() << shortLimit;
        QTest::newRow("setting in seconds") << QStringLiteral("1")
                                            << QStringLiteral("risposta dell'host non completa entro 1 s");
        QTest::newRow("setting not a number") << QStringLiteral("trenta") << shortLimit;
        QTest::newRow("setting zero") << QStringLiteral("0") << shortLimit;
    }
    void drippingHost_endsAtTheTotalLimit()
    {
        QFETCH(QString, setting);
        QFETCH(QString, failure);
        const QByteArray json = "{\"Status\":\"1\",\"Messaggio\":\"" + QByteArray(300, 'x') + "\"}";
        RawHost host("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                     + QByteArray::number(json.size()) + "\r\n\r\n" + json);
        host.dripEvery(std::chrono::milliseconds(40)); // well inside the 300 ms read limit
        SetHttpTimeouts({std::chrono::milliseconds(2000), std::chrono::milliseconds(300), std::chrono::milliseconds(800)});
        WriteSetting(QStringLiteral("Url"), host.url());
        if (!setting.isNull())
            WriteSetting(QStringLiteral("TempoMaxRichiesta"), setting);

        QString answer;
        QCOMPARE(postExpectingFailure(answer), failedPost(host.url(), failure));
        QCOMPARE(answer, QString());
    }

    // What a proxy's error page or a captive portal sends with status 200 is not the host's
    // answer: the operator learns where it came from and what it was, not that a JSON reader
    // failed.
    void answerThatIsNotJson_raisesErrorNamingAddressAndContentType_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("captive portal page") << QByteArray("text/html")
                                             << QByteArray("<html><body>Accedi alla rete ospiti</body></html>");
        QTest::newRow("proxy text after blanks") << QByteArray("text/plain; charset=utf-8")
                                                 << QByteArray("\r\n  Bad Gateway");
    }
    void answerThatIsNotJson_raisesErrorNamingAddressAndContentType()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        LoopbackHost::Answer a;
        a.contentType = contentType;
        a.body = body;
        FHost->answer("/" + path.toUtf8(), a);
        WriteSetting(QStringLiteral("Url"), FHost->url());

        QString answer;
        QCOMPARE(postExpectingFailure(answer),
                 failedPost(FHost->url(), QStringLiteral("l'host ha risposto con qualcosa che non \u00e8 il suo JSON "
                                                         "(Content-Type: %1)")
                                              .arg(QString::fromLatin1(contentType))));
        QCOMPARE(answer, QString());
    }

    // "AttesaRete" in whole seconds, 0 to 600, 0 for no wait; any other value keeps 20.
    void networkWait_lastsTheSecondsOfTheSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("seconds"); // -1: no wait, the error at once
        QTest::newRow("no setting") << QString() << 20;
        QTest::newRow("seconds") << QStringLiteral("5") << 5;
        QTest::newRow("spaces round the seconds") << QStringLiteral(" 45 ") << 45;
        QTest::newRow("the longest") << QStringLiteral("600") << 600;
        QTest::newRow("zero: no wait") << QStringLiteral("0") << -1;
        QTest::newRow("over the longest") << QStringLiteral("601") << 20;
        QTest::newRow("negative") << QStringLiteral("-5") << 20;
        QTest::newRow("not a number") << QStringLiteral("venti") << 20;
        QTest::newRow("a fraction") << QStringLiteral("2.5") << 20;
    }
    void networkWait_lastsTheSecondsOfTheSetting()
    {
        QFETCH(QString, setting);
        QFETCH(int, seconds);
        UnreachablePort unreachable;
        const QString base = useAddress(Address::Closed, 200, LoopbackHost::Fault::None, unreachable);
        if (!setting.isNull())
            WriteSetting(QStringLiteral("AttesaRete"), setting);
        GivingUpWait wait;

        QString answer;
        QCOMPARE(postExpectingFailure(answer),
                 failedPost(base, QStringLiteral("connessione rifiutata o host non raggiungibile")));
        QCOMPARE(wait.calls, seconds < 0 ? 0 : 1);
        if (seconds >= 0)
            QCOMPARE(wait.seconds, seconds);
    }

private:
    // Stores the address of the row in the settings and scripts the host's answer; the base
    // address the request goes to.
    QString useAddress(Address address, int status, LoopbackHost::Fault fault, const UnreachablePort &unreachable)
    {
        QString base = FHost->url();
        if (address == Address::Closed) {
            LoopbackHost gone;
            base = gone.url();
        } else if (address == Address::Unreachable) {
            base = unreachable.url();
            SetHttpTimeouts({std::chrono::milliseconds(200), std::chrono::milliseconds(300)});
        } else if (address == Address::Unresolvable) {
            base = QStringLiteral("http://nonexistent.invalid");
        } else if (address == Address::NoneStored) {
            base.clear();
        } else if (address == Address::NotHttp) {
            base = QUrl::fromLocalFile(FHome->path()).toString();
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
        return base;
    }

    // Sends the test request into answer and returns the text of the error it raised.
    static QString postExpectingFailure(QString &answer)
    {
        TProvaRequest req;
        try {
            SendRequest(path, req, answer);
        } catch (const EHttpError &e) {
            return e.text();
        }
        return QStringLiteral("no error raised");
    }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
    HttpTimeouts FSavedTimeouts;
};

QTEST_GUILESS_MAIN(TestTransportFailures)
#include "tst_transportfailures.moc"
