/*
 * Checks the demo host's web page and its /state JSON against a host process that DemoHostProcess
 * starts for each test, with a database path in a new temporary directory. Terminal requests go
 * out through HttpPostJson, either directly or through post(), which parses the answer. stamped()
 * copies the current session's user id and company into a request, so it needs a login first. What
 * a browser receives is fetched with libcurl through httpGet, which gathers status, content type,
 * body and raw headers into an HttpAnswer; the last test has headless Chromium render the page.
 * postSession() is the scenario the tests share, sessionPaths() lists its requests in the order
 * they are sent, and hasRow() searches the tables in the state.
 */
#include "AppMessages.h"
#include "DemoHostProcess.h"
#include "GoodsInMessages.h"
#include "GoodsOutMessages.h"
#include "HttpClient.h"
#include "Json.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TerminalError.h"
#include "TestHome.h"

#include <curl/curl.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// When the transfer fails, status stays 0 and contentType stays empty, while body and headers keep
// whatever arrived before the failure.
struct HttpAnswer
{
    long status = 0;
    QString contentType;
    QByteArray body;
    QByteArray headers;
};

// libcurl calls this for both body data and header lines. It appends size*count bytes to the
// QByteArray given as user data and returns that same count; libcurl aborts the transfer on any
// other return value.
size_t append(char *data, size_t size, size_t count, void *to)
{
    static_cast<QByteArray *>(to)->append(data, qsizetype(size * count));
    return size * count;
}

// What a browser gets for a GET of url.
HttpAnswer httpGet(const QString &url)
{
    HttpAnswer answer;
    CURL *h = curl_easy_init();
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, append);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &answer.headers);
    // A 30 s limit on the whole transfer, so a host that stops answering fails the test instead of
    // hanging it.
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 30L);
    // The status and content type are read only after a transfer that succeeded.
    // CURLINFO_CONTENT_TYPE gives null when the server sent no type, and that becomes an empty
    // string.
    if (curl_easy_perform(h) == CURLE_OK) {
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
        const char *type = nullptr;
        curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type);
        answer.contentType = QString::fromUtf8(type);
    }
    curl_easy_cleanup(h);
    return answer;
}

// When the reply does not parse, a default-constructed Answer is returned, so the failure shows up
// as a wrong FStatus in the caller's comparison instead of a null dereference.
template <class Answer, class Request>
Answer post(const QString &path, const Request &request)
{
    const auto answer = JsonToObject<Answer>(HttpPostJson(path, ObjectToJsonString(request)));
    return answer ? *answer : Answer{};
}

// Reads CurrentSession(), so it can only be used after a login has set the session.
template <class Request>
Request stamped(Request request)
{
    request.FUtenteId = CurrentSession()->FUserId;
    request.FDitta = CurrentSession()->FDitta;
    return request;
}

// A barcode that looks like markup. It is used to check that the host stores it, and the page
// shows it, as plain text.
const QString scriptCode = u"<script>alert(1)</script>"_s;

} // namespace

// The demo host's page against the real process: what a trainer's browser shows after the
// terminals' requests, and the terminals answered while sockets that send nothing are open.
class TestDemoHostPage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FDir = std::make_unique<QTemporaryDir>();
        // The host gets the executable and the database path; an empty url means it reported no
        // address.
        FHost = std::make_unique<DemoHostProcess>(QStringLiteral(WMS_DEMOHOST), FDir->filePath(u"demo.sqlite"_s));
        QVERIFY2(!FHost->url().isEmpty(), "the demo host gave no address");
        WriteSetting(u"Url"_s, FHost->url());
    }
    void cleanup()
    {
        ClearCurrentSession();
        // The host is reset before the directory that holds the database file it was given.
        FHost.reset();
        FDir.reset();
        FHome.reset();
    }

    // Both rows send the password segreta: one in a login request, one in a session object posted
    // to the company list.
    void state_showsTheExchangeWithThePasswordMasked_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("login") << u"user/login"_s
                               << ObjectToJsonString(TOlvanUserLoginRequest{u"mario"_s, u"segreta"_s});
        QTest::newRow("companies") << u"user/ditte"_s
                                   << ObjectToJsonString(TSessione{1, u"mario"_s, u"segreta"_s, u"ALFA SRL"_s});
    }
    void state_showsTheExchangeWithThePasswordMasked()
    {
        QFETCH(QString, path);
        QFETCH(QString, body);
        // The answer is not used here; only the exchange the host recorded is checked.
        HttpPostJson(path, body);

        // The state lists exchanges newest first, so first() is the request just posted.
        const QJsonObject last = exchanges().first().toObject();
        QCOMPARE(last.value("path"_L1).toString(), u'/' + path);
        QCOMPARE(last.value("status"_L1).toInt(), 200);
        // Both requests are expected to be refused, since segreta is not the password the other
        // tests log in with.
        QVERIFY(last.value("outcome"_L1).toString().startsWith("refused"_L1));
        const QString request = last.value("request"_L1).toString();
        QVERIFY2(!request.contains(u"segreta"_s), qPrintable(request));
        QVERIFY2(request.contains(uR"("Password":"***")"_s), qPrintable(request));
        // The recorded request is the sent body with only the password value replaced; everything
        // else matches character for character.
        QCOMPARE(request, QString(body).replace(u"segreta"_s, u"***"_s));
        // Posting the same body again must give the same answer the host recorded for the first
        // post, compared as UTF-8 bytes.
        QCOMPARE(last.value("answer"_L1).toString().toUtf8(), HttpPostJson(path, body).toUtf8());
    }

    // A whole goods-in and goods-out session shows in the exchanges and in the tables; the
    // scanned code that looks like markup arrives as the very text scanned, in JSON.
    void state_showsASessionInExchangesAndTables()
    {
        postSession();
        // A failed QVERIFY inside postSession returns only from postSession, so the test has to
        // check for failure itself and stop here.
        if (QTest::currentTestFailed())
            return;
        const HttpAnswer state = httpGet(FHost->url() + u"/state"_s);
        QCOMPARE(state.contentType, u"application/json; charset=utf-8"_s);
        const QJsonObject json = QJsonDocument::fromJson(state.body).object();

        QStringList paths;
        // The exchanges come newest first. Prepending reverses them into the order sent, which is
        // the order sessionPaths() uses.
        for (const QJsonValue &e : json.value("exchanges"_L1).toArray())
            paths.prepend(e["path"_L1].toString().mid(1));
        QCOMPARE(paths, sessionPaths());
        // Counting from the newest of the seven exchanges: index 0 is InputCartone, 1 is
        // InputLista and 2 is the second InputCollo, which is the scan of scriptCode.
        const QJsonObject scan = json.value("exchanges"_L1).toArray().at(2).toObject();
        QCOMPARE(scan.value("user"_L1).toString(), u"mario"_s);
        // The request is kept as a JSON string. Parsing it must give back Barcode exactly as
        // scanned, markup characters included.
        QCOMPARE(QJsonDocument::fromJson(scan.value("request"_L1).toString().toUtf8())["Barcode"_L1].toString(),
                 scriptCode);

        // Each check looks for a row that starts with the listed cells and holds the given value
        // at the given column index, for example "2" at index 6 of the documenti_ingresso row of
        // DDT1001.
        QVERIFY(hasRow(json, u"documenti_ingresso"_s, {u"ALFA SRL"_s, u"DDT1001"_s}, 6, u"2"_s));
        QVERIFY(hasRow(json, u"colli"_s, {u"ALFA SRL"_s, scriptCode, u"ROSSI"_s, u"P1001"_s, u"DDT1001"_s}, 6,
                       u"1001"_s));
        QVERIFY(hasRow(json, u"cartoni_uscita"_s, {u"ALFA SRL"_s, u"SL42"_s, u"SL42-01"_s}, 5, u"1"_s));
        QVERIFY(hasRow(json, u"pallet"_s, {u"ALFA SRL"_s, u"P1001"_s, u"ROSSI"_s, u"BAIA01"_s}, 4, u"14"_s));
    }

    // The page itself carries no data and runs only its own script file.
    void page_isServedWithItsScriptAndPolicy()
    {
        const HttpAnswer page = httpGet(FHost->url() + u"/"_s);
        QCOMPARE(page.status, 200L);
        QCOMPARE(page.contentType, u"text/html; charset=utf-8"_s);
        // The page only refers to page.js, and the Content-Security-Policy header restricts it to
        // the host's own origin. Headers are matched in their raw form, name included.
        QVERIFY(page.body.contains(R"(<script src="page.js" defer></script>)"));
        QVERIFY(page.headers.contains("Content-Security-Policy: default-src 'self'"));
        QCOMPARE(httpGet(FHost->url() + u"/page.js"_s).status, 200L);

        const HttpAnswer paths = httpGet(FHost->url() + u"/paths"_s);
        QCOMPARE(paths.contentType, u"text/plain; charset=utf-8"_s);
        // In the /paths listing each path sits on its own line, indented by two spaces, with a
        // leading slash.
        QVERIFY(paths.body.contains("\n  /user/login\n"));
        QVERIFY(paths.body.contains("\n  /UscitaColli/InputCartone\n"));
    }

    // A terminal is answered within its own time-outs while 40 sockets are connected and send
    // nothing (spare connections of browsers, terminals gone off the network).
    void loginAnsweredWhileIdleSocketsAreOpen()
    {
        const QUrl url(FHost->url());
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port is taken from the address the host reported, because port 0 lets the host pick
        // it.
        address.sin_port = htons(quint16(url.port()));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        std::vector<int> idle;
        // Opens 40 plain TCP connections to the host and sends nothing on any of them.
        for (int i = 0; i < 40; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            QVERIFY(::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
            idle.push_back(fd);
        }
        bool loggedIn = false;
        QString failure;
        // A failed login by the terminal comes as an ETerminalError; its text becomes the failure
        // message below.
        try {
            loggedIn = LogInAtDemoHost(u"mario"_s);
        } catch (const ETerminalError &e) {
            failure = e.text(); // the terminal's time-out
        }
        // The sockets are closed before the verdict, so a failed login does not leave them open.
        for (int fd : idle)
            ::close(fd);
        QVERIFY2(loggedIn, qPrintable(failure));
    }

    // A real browser draws the page from the host: the whole session is in the document it
    // builds, the scanned markup as text, the password masked.
    void browser_showsTheSession()
    {
        // Searches PATH for the executable; when it is not found the test is skipped.
        const QString browser = QStandardPaths::findExecutable(u"chromium"_s);
        if (browser.isEmpty())
            QSKIP("chromium is not installed (scripts/install-deps.sh installs it): the page is not drawn");
        postSession();
        if (QTest::currentTestFailed())
            return;

        // A profile of its own in a temporary directory, removed when the test ends.
        QTemporaryDir profile;
        QProcess chromium;
        chromium.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // --no-sandbox: CI runs as root, where Chromium's sandbox refuses to start. The virtual
        // time lets the page's first read of the state finish before the document is written.
        chromium.start(browser, {u"--headless"_s, u"--no-sandbox"_s, u"--disable-gpu"_s,
                                 u"--user-data-dir="_s + profile.path(), u"--virtual-time-budget=5000"_s,
                                 u"--dump-dom"_s, FHost->url() + u"/"_s});
        // Waits up to two minutes. With --dump-dom, Chromium's standard output is the document as
        // it stands after the page's script has run.
        QVERIFY(chromium.waitForFinished(120000));
        const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());

        // Each path must appear as a path span with its leading slash. The two InputCollo entries
        // are only checked for presence, not counted.
        for (const QString &path : sessionPaths())
            QVERIFY2(dom.contains(uR"(<span class="path">/)"_s + path + u"</span>"_s), qPrintable(path));
        QVERIFY2(dom.contains(uR"(<span class="user">mario</span>)"_s), qPrintable(dom));
        // the bodies indented, members in the terminal's order
        QVERIFY(dom.contains(u"\"SegnaDoc\": \"DDT1001\",\n  \"UtenteId\": "_s));
        QVERIFY(dom.contains(uR"("Password": "***")"_s));
        QVERIFY(!dom.contains(uR"("Password": "mario")"_s));
        // The markup code must appear only escaped as text, never as a raw script element.
        QVERIFY(dom.contains(u"&lt;script&gt;alert(1)&lt;/script&gt;"_s));
        QVERIFY(!dom.contains(scriptCode));
        // In the state row of DDT1001 the code is at index 1 and "2" at index 6; the four cells
        // between them are matched by {4} as cells of any text.
        QVERIFY(QRegularExpression(u"<td>DDT1001</td>(<td>[^<]*</td>){4}<td>2</td>"_s).match(dom).hasMatch());
        QVERIFY(dom.contains(u"<td>SL42-01</td><td>A01101</td><td>PSL42</td><td>1</td>"_s));
        // The page must have a section for the stampe table.
        QVERIFY(dom.contains(uR"(<section class="table" id="table-stampe">)"_s));
    }

private:
    // mario books two packages on DDT1001 and pallet P1001 (the second scanned as markup) and
    // sends carton SL42-01 out.
    void postSession()
    {
        // Logs mario in at the host and sets the session that stamped() reads.
        QVERIFY(LogInAtDemoHost(u"mario"_s));
        const QString classP = u"ClassP"_s;
        // InColliEndpoint with ClassP gives the InColli/ClassP/InputDoc path that sessionPaths()
        // lists second.
        QCOMPARE(post<TInColliInputDocResponse>(InColliEndpoint<TInColliInputDocRequest>(classP).path(),
                                                stamped(TInColliInputDocRequest(u"DDT1001"_s)))
                     .FStatus,
                 u"1"_s);
        auto pallet = stamped(TInColliInputPalletRequest(u"P1001"_s));
        pallet.FClienteDepositante = u"ROSSI"_s;
        const auto palletOk =
            post<TInColliInputPalletResponse>(InColliEndpoint<TInColliInputPalletRequest>(classP).path(), pallet);
        QCOMPARE(palletOk.FStatus, u"1"_s);
        // Two packages, the second of them scriptCode, booked on the same document and pallet.
        for (const QString &code : {u"COLMAGLIA001-S42-0001"_s, scriptCode}) {
            auto collo = stamped(TInColliInputColliRequest());
            collo.FSegnaDoc = u"DDT1001"_s;
            collo.FSegnaPallet = u"P1001"_s;
            collo.FPallet = palletOk.FPallet;
            collo.FBarcode = code;
            collo.FClienteDepositante = u"ROSSI"_s;
            QCOMPARE(post<TInColliInputColliResponse>(InColliEndpoint<TInColliInputColliRequest>(classP).path(), collo)
                         .FStatus,
                     u"1"_s);
        }
        auto lista = stamped(TUscitaColliListaRequest());
        lista.FLista = u"SL42"_s;
        // The list is opened first, then the carton is sent out on that same list.
        QCOMPARE(post<TUscitaColliListaResponse>(TUscitaColliListaRequest::inputLista.path(), lista).FStatus, u"1"_s);
        auto cartone = stamped(TUscitaColliCartoneRequest());
        cartone.FCartone = u"SL42-01"_s;
        cartone.FLista = u"SL42"_s;
        cartone.FClienteDepositante = u"ROSSI"_s;
        QCOMPARE(post<TUscitaColliCartoneResponse>(TUscitaColliCartoneRequest::endpoint.path(), cartone).FStatus,
                 u"1"_s);
    }
    // The paths without a leading slash, in the order postSession sends them, starting with its
    // login.
    static QStringList sessionPaths()
    {
        return {u"user/login"_s,
                u"InColli/ClassP/InputDoc"_s,
                u"InColli/ClassP/InputPallet"_s,
                u"InColli/ClassP/InputCollo"_s,
                u"InColli/ClassP/InputCollo"_s,
                u"UscitaColli/InputLista"_s,
                u"UscitaColli/InputCartone"_s};
    }

    // Fetches /state afresh on each call, so it sees every exchange made so far.
    QJsonArray exchanges() const
    {
        return QJsonDocument::fromJson(httpGet(FHost->url() + u"/state"_s).body)["exchanges"_L1].toArray();
    }
    // Whether the table has a row that begins with these values and has value in column.
    static bool hasRow(const QJsonObject &state, const QString &table, const QStringList &begins, int column,
                       const QString &value)
    {
        for (const QJsonValue &t : state.value("tables"_L1).toArray()) {
            if (t["table"_L1].toString() != table)
                continue;
            for (const QJsonValue &r : t["rows"_L1].toArray()) {
                const QJsonArray row = r.toArray();
                bool match = row.size() > column && row.at(column).toString() == value;
                for (int i = 0; match && i < begins.size(); ++i)
                    match = row.at(i).toString() == begins.at(i);
                if (match)
                    return true;
            }
        }
        // False when no table has that name or no row in it matches.
        return false;
    }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoHostProcess> FHost;
};

QTEST_MAIN(TestDemoHostPage)
#include "tst_demohostpage.moc"
