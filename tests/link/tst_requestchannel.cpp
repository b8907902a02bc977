/*
 * Checks the request channel end to end against a LoopbackHost, which records every request and
 * plays scripted answers, and a RawHost, which captures the exact bytes on the wire. Each test
 * begins in init(), which creates a fresh TestHome, stores the loopback host's address as the Url
 * setting and logs in as user 7 of company D01. cleanup() tears all three down again. The tests
 * send through SendRequest, SendAndRead or HttpPostJsonUtf8, then compare the answer text and the
 * recorded requests. They cover headers, body bytes, identity stamping, charset and compression
 * decoding, size, address joining and requests sent at once from many threads.
 */
#include "Compression.h"
#include "LoopbackHost.h"
#include "ProvaRequest.h"
#include "RawHost.h"
#include "ReadAnswer.h"
#include "RequestChannel.h"
#include "SettingsStore.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// One row of the large-answer test. jsonFields pairs each JSON name with the member it belongs to.
struct TProvaRiga
{
    QString FCodice;
    QString FDescrizione;

    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Codice", &TProvaRiga::FCodice),
                          JsonField("Descrizione", &TProvaRiga::FDescrizione));
    }
};

// An answer shape whose Righe list comes first. tuple_cat appends TResponse's own field list after
// it, so the common answer fields are part of the same table.
struct TProvaRigheResponse : TResponse
{
    QList<TProvaRiga> FRighe;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Righe", &TProvaRigheResponse::FRighe)),
                              TResponse::jsonFields());
    }
};

// A UTF-8 answer whose Messaggio holds one letter encoded as two bytes. The compression rows
// compress it and expect exactly this text back after decoding.
const QByteArray utf8Answer = "{\"Status\":\"1\",\"Messaggio\":\"Quantit\xC3\xA0 corretta\"}";
// The exact Accept header the channel must send. It is compared byte for byte both through the
// loopback host and on the raw wire.
const QByteArray accept = "text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,*/*;q=0.8";
// The exact User-Agent the channel must send, split over two literals that the compiler joins into
// one.
const QByteArray userAgent = "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
                             "Chrome/52.0.2743.116 Safari/537.36";

// The default user 7 matches the session that init() opens, so only the company changes unless a
// test passes another user.
void logIn(const QString &ditta, qint32 userId = 7)
{
    LogInForTest(ditta, userId);
}

// The host's echo of a request: its code and the identity stamped into it.
struct TProvaEcoResponse : TResponse
{
    QString FCodice;
    qint32 FUtenteId = 0;
    QString FDitta;

    static constexpr auto jsonFields()
    {
        using R = TProvaEcoResponse;
        return std::tuple_cat(std::tuple(JsonField("Codice", &R::FCodice), JsonField("UtenteId", &R::FUtenteId),
                                         JsonField("Ditta", &R::FDitta)),
                              TResponse::jsonFields());
    }
};

// Answers with what the request carried, a little later so that requests overlap on the host.
LoopbackHost::Answer echo(const LoopbackHost::Request &request)
{
    // Every field the request carried is kept, so Codice, UtenteId and Ditta come back exactly as
    // they went out. Only Status is added, which lets the caller's isSuccess check pass.
    QJsonObject answer = QJsonDocument::fromJson(request.body).object();
    answer.insert(QStringLiteral("Status"), QStringLiteral("1"));
    LoopbackHost::Answer a;
    a.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    // Holding each answer for 2 ms keeps requests open long enough to overlap. The thread test
    // later requires peakConcurrentRequests to be above one.
    a.delay = std::chrono::milliseconds(2);
    return a;
}

// Sends codice to the echoing host; what went wrong, or an empty text when the answer is the
// request's own.
QString sendAndMatch(const QString &codice)
{
    // Only FCodice is set here. The identity checked below must therefore be what SendRequest
    // wrote into req from the session at send time.
    TProvaRequest req;
    req.FCodice = codice;
    QString answer;
    try {
        SendRequest(QStringLiteral("Prova/Eco"), req, answer);
        // An answer that does not parse as a TProvaEcoResponse gives an empty result, which the
        // next check reports as no answer.
        const auto echoed = JsonToObject<TProvaEcoResponse>(answer);
        if (!echoed || !echoed->isSuccess())
            return codice + QStringLiteral(": no answer");
        // A different Codice means another thread's answer reached this request.
        if (echoed->FCodice != codice)
            return codice + QStringLiteral(": answer of ") + echoed->FCodice;
        // one session's identity whole, never the operator of one and the company of the other
        const bool oneSession = (req.FUtenteId == 7 && req.FDitta == u"D01")
                                || (req.FUtenteId == 8 && req.FDitta == u"D02");
        // The identity must be one whole session pair, 7/D01 or 8/D02, and the host must have
        // echoed exactly what req carried.
        if (!oneSession || echoed->FUtenteId != req.FUtenteId || echoed->FDitta != req.FDitta)
            return codice + QStringLiteral(": identity %1/%2").arg(echoed->FUtenteId).arg(echoed->FDitta);
    } catch (const ETerminalError &e) {
        // Host and transport failures are turned into a problem line, so the exception never
        // escapes a std::thread body, where it would call std::terminate.
        return codice + QStringLiteral(": ") + e.text();
    }
    // An empty text means the answer matched its request in every checked field.
    return {};
}

} // namespace

class TestRequestChannel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The home is created before WriteSetting, so the Url goes into this test's own settings
        // file.
        FHome = std::make_unique<TestHome>();
        // Each test gets a fresh host, so request lists and counts start from zero.
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        logIn(QStringLiteral("D01"));
    }
    void cleanup()
    {
        // The host goes first, then the home. ClearCurrentSession leaves no login behind for the
        // next test.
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
        QCOMPARE(reqs[0].header("Accept"), accept);
        QCOMPARE(reqs[0].header("User-Agent"), userAgent);
        QVERIFY(!reqs[0].hasHeader("Authorization"));
    }

    // Byte for byte on the wire: the specified headers and no others (no Accept-Encoding,
    // Expect or Authorization of the HTTP library's own).
    void requestOnTheWire_carriesOnlyTheSpecifiedHeaders()
    {
        // The canned reply declares Content-Length 14, the length of {"Status":"1"}, so the client
        // reads exactly that body.
        RawHost host("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
                     "Content-Length: 14\r\n\r\n{\"Status\":\"1\"}");
        WriteSetting(QStringLiteral("Url"), host.url());
        TProvaRequest req;
        req.FCodice = QStringLiteral("C/1");
        QString answer;
        SendRequest(QStringLiteral("Prova/Input"), req, answer);
        QCOMPARE(answer, QStringLiteral("{\"Status\":\"1\"}"));

        // The body the channel must produce for this request. The slash in C/1 is escaped as \/.
        const QByteArray body = "{\"Codice\":\"C\\/1\",\"UtenteId\":7,\"Ditta\":\"D01\"}";
        const QByteArray wire = host.lastRequest();
        // The headers end at the first blank line. Everything after it must be the body alone.
        const qsizetype headEnd = wire.indexOf("\r\n\r\n");
        QVERIFY(headEnd > 0);
        // Splitting on LF and trimming removes the CR of each CRLF header line.
        QList<QByteArray> lines = wire.left(headEnd).split('\n');
        for (QByteArray &line : lines)
            line = line.trimmed();
        // The request line must come first. The order of the remaining headers is free.
        QCOMPARE(lines.takeFirst(), QByteArray("POST /Prova/Input HTTP/1.1"));
        // Host is the URL's authority, host and port, as the client writes it.
        QList<QByteArray> expected = {"Host: " + QUrl(host.url()).authority().toLatin1(),
                                      "Content-Type: application/json; charset=utf-8",
                                      "Accept: " + accept,
                                      "User-Agent: " + userAgent,
                                      "Content-Length: " + QByteArray::number(body.size())};
        // Sorting both lists turns the comparison into an exact multiset match, so any extra or
        // repeated header fails.
        std::sort(lines.begin(), lines.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(lines, expected);
        // headEnd + 4 skips the blank line. The rest must be the body with nothing trailing.
        QCOMPARE(wire.mid(headEnd + 4), body);
    }

    // A host that compresses its answer although the request announced no encoding is
    // understood all the same.
    void compressedAnswer_isDecoded_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("gzip") << QByteArray("gzip") << Gzip(utf8Answer);
        QTest::newRow("deflate") << QByteArray("deflate") << Deflate(utf8Answer);
        // A named encoding that changes nothing must pass the bytes through untouched.
        QTest::newRow("identity") << QByteArray("identity") << utf8Answer;
    }
    void compressedAnswer_isDecoded()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        LoopbackHost::Answer a;
        a.body = body;
        a.headers = {{"Content-Encoding", encoding}};
        const QString answer = answerTo(a);

        QCOMPARE(answer, QString::fromUtf8(utf8Answer));
        const auto obj = JsonToObject<TResponse>(answer);
        QVERIFY(obj);
        QCOMPARE(obj->FMessaggio, QStringLiteral("Quantità corretta"));
        QVERIFY(!FHost->requests().constFirst().hasHeader("Accept-Encoding"));
    }

    // A 20 MB answer is far beyond any real one yet under the channel's 32 MB cap: it arrives
    // whole and reads like any other (over the cap it is refused, see tst_transportfailures).
    void answerOf20MB_arrivesWhole()
    {
        // Each row is about 237 bytes once the row numbers reach five digits. The loop stops just
        // past 20 MiB (20,971,520 bytes), at roughly 88,000 rows.
        const QByteArray descrizione(200, 'x');
        QByteArray body = "{\"Status\":\"1\",\"Righe\":[";
        qsizetype righe = 0;
        while (body.size() < 20 * 1024 * 1024) {
            // A comma goes only between rows, never before the first one.
            if (righe)
                body += ',';
            body += "{\"Codice\":\"R" + QByteArray::number(++righe) + "\",\"Descrizione\":\"" + descrizione + "\"}";
        }
        body += "]}";
        LoopbackHost::Answer a;
        a.body = body;
        const QString answer = answerTo(a);

        // The body is ASCII, so equal character and byte counts show that nothing was cut or
        // added.
        QCOMPARE(answer.size(), body.size());
        QVERIFY(answer == QLatin1StringView(body)); // QCOMPARE would print 20 MB on failure
        const auto obj = JsonToObject<TProvaRigheResponse>(answer);
        QVERIFY(obj);
        QVERIFY(obj->isSuccess());
        // The row count and the last row's contents prove that nothing was lost at the end of the
        // body.
        QCOMPARE(obj->FRighe.size(), righe);
        QCOMPARE(obj->FRighe.constLast().FCodice, QStringLiteral("R%1").arg(righe));
        QCOMPARE(obj->FRighe.constLast().FDescrizione, QString::fromLatin1(descrizione));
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
        // The request must go out with no Expect header even though the body is over 4000 bytes
        // long.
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
        // Both rows leave the session without a company: one has no login at all, the other logs
        // in with an empty company.
        if (loggedIn)
            logIn(QString());
        else
            ClearCurrentSession();
        FHost->answerJson("/Prova/Input", "{\"Status\":\"1\"}");
        TProvaRequest req;
        // answer is preset so the test can check that SendRequest left it unchanged when it sent
        // nothing.
        QString answer = QStringLiteral("come passata");
        SendRequest(QStringLiteral("Prova/Input"), req, answer);

        QCOMPARE(answer, QStringLiteral("come passata"));
        QCOMPARE(FHost->requestCount(), 0);
        // req's company stays empty; nothing was stamped into it.
        QCOMPARE(req.FDitta, QString());
    }

    // A saved address and a change of company apply to the very next request.
    void addressAndSessionReadAtEveryCall()
    {
        // A second host answering Status 2 shows which address the second call used.
        LoopbackHost other;
        FHost->answerJson("/Prova/Input", "{\"Status\":\"1\"}");
        other.answerJson("/Prova/Input", "{\"Status\":\"2\"}");
        TProvaRequest req;
        QString first;
        SendRequest(QStringLiteral("Prova/Input"), req, first);

        // Address and login are both changed between the two calls, with no restart of anything.
        WriteSetting(QStringLiteral("Url"), other.url());
        logIn(QStringLiteral("D02"), 8);
        QString second;
        SendRequest(QStringLiteral("Prova/Input"), req, second);

        QCOMPARE(first, QStringLiteral("{\"Status\":\"1\"}"));
        QCOMPARE(second, QStringLiteral("{\"Status\":\"2\"}"));
        QCOMPARE(FHost->requestCount(), 1);
        QCOMPARE(other.requestCount(), 1);
        // The second body carries the new session's user 8 and company D02.
        QCOMPARE(other.requests()[0].body, QByteArray("{\"Codice\":\"\",\"UtenteId\":8,\"Ditta\":\"D02\"}"));
    }

    // The answer is decoded by the charset its Content-Type names, byte for byte as Latin-1
    // when it names one the client does not know. With no charset, a valid UTF-8 body is read
    // as UTF-8 and any other as Latin-1.
    void decodesAnswerByItsCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("decoded");

        // In the Latin-1 body, byte E0 is followed by a space. That makes it invalid UTF-8, which
        // is what sends the no-charset rows to Latin-1.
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
        // The charset here is quoted, in upper case and with no space after the semicolon, and it
        // must still be recognised.
        QTest::newRow("quoted UTF-8") << QByteArray("application/json;charset=\"UTF-8\"") << utf8
                                      << QStringLiteral("{\"Messaggio\":\"Quantità errata €\"}");
        QTest::newRow("UTF-8, no charset") << QByteArray("application/json") << utf8
                                           << QStringLiteral("{\"Messaggio\":\"Quantità errata €\"}");
        QTest::newRow("UTF-8, no Content-Type") << QByteArray() << utf8
                                                << QStringLiteral("{\"Messaggio\":\"Quantità errata €\"}");
        // One Latin-1 letter among UTF-8 ones: not UTF-8, so all of it is Latin-1.
        QTest::newRow("mixed bytes, no charset")
            << QByteArray("application/json") << QByteArray("\"\xC3\xA0 \xE0\"")
            << QStringLiteral("\"\u00C3\u00A0 \u00E0\"");
        // Unknown means unknown: the bytes are not guessed at.
        QTest::newRow("UTF-8 bytes, unknown charset")
            << QByteArray("application/json; charset=x-sconosciuto") << QByteArray("\"\xC3\xA0\"")
            << QStringLiteral("\"\u00C3\u00A0\"");
        // The byte-order mark is no part of the text.
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("application/json; charset=utf-8")
                                                    << QByteArray("\xEF\xBB\xBF") + utf8
                                                    << QStringLiteral("{\"Messaggio\":\"Quantità errata €\"}");
        // The byte-order mark is dropped even when no charset is named.
        QTest::newRow("byte-order mark, no charset") << QByteArray("application/json")
                                                     << QByteArray("\xEF\xBB\xBF") + utf8
                                                     << QStringLiteral("{\"Messaggio\":\"Quantità errata €\"}");
    }
    void decodesAnswerByItsCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, decoded);
        LoopbackHost::Answer a;
        a.contentType = contentType;
        a.body = body;
        const QString answer = answerTo(a);
        QCOMPARE(answer, decoded);
        // The UTF-8 path a scan uses must yield the same text, re-encoded as UTF-8.
        QCOMPARE(utf8AnswerTo(a), decoded.toUtf8());
    }

    // Bytes that are not UTF-8 under charset=utf-8 reach the caller as U+FFFD, one for each
    // byte of a broken sequence; the answer is still read, or refused as not an object when the damage
    // falls outside its strings.
    void invalidUtf8Answer_readsWithReplacementCharacters_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("error");

        const QString none;
        const auto answer = [](const QByteArray &messaggio) -> QByteArray {
            return "{\"Status\":\"0\",\"Messaggio\":\"" + messaggio + "\"}";
        };
        // The lone E0 becomes one U+FFFD, and the rest of the message reads normally.
        QTest::newRow("Latin-1 letter") << answer("Quantit\xE0 errata") << QStringLiteral("Quantit\uFFFD errata")
                                        << none;
        // E2 82 are the first two bytes of a three-byte sequence. Cut short, they give two U+FFFD.
        QTest::newRow("sequence cut short") << answer("5 \xE2\x82") << QStringLiteral("5 \uFFFD\uFFFD") << none;
        QTest::newRow("overlong slash") << answer("A\xC0\xAF" "B") << QStringLiteral("A\uFFFD\uFFFDB") << none;
        QTest::newRow("encoded surrogate") << answer("\xED\xA0\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD")
                                           << none;
        QTest::newRow("bytes never in UTF-8") << answer("\xFE\xFF") << QStringLiteral("\uFFFD\uFFFD") << none;
        // The FF after the closing brace becomes U+FFFD outside any string, so the JSON parse
        // fails and no object is read.
        QTest::newRow("after the object") << QByteArray("{\"Status\":\"1\"}\xFF") << none
                                          << QStringLiteral("The input value is not a valid Object");
    }
    void invalidUtf8Answer_readsWithReplacementCharacters()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, messaggio);
        QFETCH(QString, error);
        LoopbackHost::Answer a;
        a.body = body;
        const QString answer = answerTo(a);

        // ReadAnswer on the decoded text and a scan through SendAndRead must agree on both the
        // message and the error.
        const auto read = ReadAnswer<TResponse>(answer);
        QCOMPARE(read.error, error);
        QCOMPARE(read.object ? read.object->FMessaggio : QString(), messaggio);

        const auto scanned = scanAnswerTo(a);
        QCOMPARE(scanned.error, error);
        QCOMPARE(scanned.object ? scanned.object->FMessaggio : QString(), messaggio);
    }

    // What a screen gets back for answers that arrive fine but hold no object.
    void answerWithoutObject_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("raises");

        // An empty body, a blank body and a null give no object and no error. The empty array and
        // a JSON string give the not-an-object error.
        QTest::newRow("empty body") << QByteArray("application/json") << QByteArray() << false;
        QTest::newRow("spaces only") << QByteArray("application/json") << QByteArray("  \r\n") << false;
        QTest::newRow("null") << QByteArray("application/json") << QByteArray("null") << false;
        QTest::newRow("empty array") << QByteArray("application/json") << QByteArray("[]") << true;
        QTest::newRow("JSON text") << QByteArray("application/json") << QByteArray("\"Servizio non disponibile\"")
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
        const QString answer = answerTo(a);
        // Every body in this table is ASCII, so fromLatin1 equals the channel's decoding.
        QCOMPARE(answer, QString::fromLatin1(body));

        const auto read = ReadAnswer<TResponse>(answer);
        QVERIFY(!read.object);
        QCOMPARE(read.error, raises ? QStringLiteral("The input value is not a valid Object") : QString());

        const auto scanned = scanAnswerTo(a);
        QVERIFY(!scanned.object);
        QCOMPARE(scanned.error, read.error);
    }

    // The camera print queue and the packing client send from background tasks while the
    // user-interface thread sends its own requests and may change company: 8 threads send 50
    // requests each at once, and every answer is its own request's.
    void requestsFromManyThreads_eachGetsItsOwnAnswer()
    {
        constexpr int threads = 8;
        constexpr int requestsPerThread = 50;
        FHost->respond("/Prova/Eco", echo);
        QMutex mutex;
        QStringList problems;
        // matched and problems are written from all threads and are touched only under mutex.
        int matched = 0;

        // Plain threads, so that ThreadSanitizer sees every start and join.
        std::atomic<int> finished = 0;
        std::vector<std::thread> senders;
        for (int t = 0; t < threads; ++t) {
            // t is captured by value because the loop variable changes while the threads run.
            senders.emplace_back([&, t] {
                for (int i = 0; i < requestsPerThread; ++i) {
                    // Codes such as T3-17 are unique per thread and index, so an answer that
                    // crossed over to another request shows up as a mismatch.
                    const QString problem = sendAndMatch(QStringLiteral("T%1-%2").arg(t).arg(i));
                    QMutexLocker lock(&mutex);
                    if (problem.isEmpty())
                        ++matched;
                    else
                        problems.append(problem);
                }
                ++finished;
            });
        }
        // meanwhile the operator switches company back and forth
        for (bool second = true; finished < threads; second = !second) {
            if (second)
                logIn(QStringLiteral("D02"), 8);
            else
                logIn(QStringLiteral("D01"), 7);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // All threads are joined before matched and problems are read. Until then they may still
        // be writing.
        for (std::thread &sender : senders)
            sender.join();

        QCOMPARE(problems, QStringList());
        QCOMPARE(matched, threads * requestsPerThread);
        // 8 × 50 = 400 requests at the host shows that none was dropped or sent twice.
        QCOMPARE(FHost->requestCount(), threads * requestsPerThread);
        QVERIFY2(FHost->peakConcurrentRequests() > 1, "the requests never overlapped");
    }

private:
    // Scripts the host's answer to "Prova/Input", sends a request there and returns the answer.
    QString answerTo(const LoopbackHost::Answer &a)
    {
        // The script for Prova/Input is replaced on every call. scanAnswerTo repeats it so its own
        // request gets the same answer.
        FHost->answer("/Prova/Input", a);
        TProvaRequest req;
        QString answer;
        SendRequest(QStringLiteral("Prova/Input"), req, answer);
        return answer;
    }
    // The same answer in UTF-8, as a scan takes it.
    QByteArray utf8AnswerTo(const LoopbackHost::Answer &a)
    {
        FHost->answer("/Prova/Input", a);
        // A literal "{}" is posted, with no request struct and so no identity stamping. The result
        // is the raw answer as UTF-8 bytes.
        return HttpPostJsonUtf8(QStringLiteral("Prova/Input"), QByteArrayLiteral("{}"));
    }
    // The answer object a scan reads, or the error it raised.
    AnswerRead<TResponse> scanAnswerTo(const LoopbackHost::Answer &a)
    {
        FHost->answer("/Prova/Input", a);
        TProvaRequest req;
        AnswerRead<TResponse> read;
        try {
            // Only EConversionError is turned into read.error, so it can be compared with
            // ReadAnswer's error. Any other exception propagates and fails the test.
            read.object = SendAndRead<TResponse>(QStringLiteral("Prova/Input"), req);
        } catch (const EConversionError &e) {
            read.error = e.text();
        }
        return read;
    }

    // FHome owns the per-test home that holds the settings file; cleanup() resets it after FHost.
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
};

QTEST_GUILESS_MAIN(TestRequestChannel)
#include "tst_requestchannel.moc"
