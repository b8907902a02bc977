/*
 * Tests PostInBackground, which sends a request to a loopback host from a background pool and
 * hands the outcome to a callback on the context object's thread. The outcome is either a parsed
 * answer or a failure text. Before each test, init makes a fresh TestHome and LoopbackHost, points
 * the Url setting at the host and logs in for company D01. After each test, cleanup waits for
 * BackgroundRequestPool to drain before tearing the host and home down. Tests watch deliveries
 * through a Deliveries record or counters captured by the callback, and use the QTRY_ macros to
 * spin the event loop until the queued delivery runs.
 */
#include "BackgroundRequest.h"
#include "CurlLibrary.h"
#include "LoopbackHost.h"
#include "ProvaRequest.h"
#include "SettingsStore.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace {

// An answer type that adds a Descrizione member to TResponse's; jsonFields lists its own member
// first and then the base's members, joined with tuple_cat.
struct TProvaAnswer : TResponse
{
    QString FDescrizione;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Descrizione", &TProvaAnswer::FDescrizione)),
                              TResponse::jsonFields());
    }
};

// Every delivery a background request made, and the thread it came on.
struct Deliveries
{
    int count = 0;
    TBackgroundAnswer<TProvaAnswer> last;
    // Set by the callback to QThread::currentThread(), so a test can compare it with its own
    // thread; it stays null until the first delivery.
    QThread *thread = nullptr;
};

// Builds a request with only FCodice set and hands ownership to the caller; the UtenteId and Ditta
// seen in the sent body are not set here.
std::unique_ptr<TProvaRequest> prova(const QString &codice)
{
    auto request = std::make_unique<TProvaRequest>();
    request->FCodice = codice;
    return request;
}

} // namespace

// A request sent on the thread pool: the caller's thread goes on at once, and the answer or the
// failure's text comes back on the context's thread, never once the context is gone.
class TestBackgroundRequest : public QObject
{
    Q_OBJECT

private slots:
    // As the terminal after its first paint: the first requests meet libcurl still being loaded
    // on another thread (which ThreadSanitizer watches).
    void initTestCase() { PreloadCurl(); }

    // Order matters: the home comes first so the settings have a place to live, and the host comes
    // next so its url exists before Url is written; the login follows.
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        LogInForTest(QStringLiteral("D01"));
    }
    void cleanup()
    {
        // Waits for every queued or running request in the pool, so none is still using the host
        // or the home when they are destroyed on the next lines.
        BackgroundRequestPool()->waitForDone();
        FHost.reset();
        FHome.reset();
        // Undoes the login made in init, and any later login a test made, such as the one with no
        // company.
        ClearCurrentSession();
    }

    void answerArrivesOnTheContextsThread()
    {
        LoopbackHost::Answer slow;
        slow.body = R"({"Status":"1","Descrizione":"Scatola"})";
        slow.delay = std::chrono::milliseconds(200);
        // The 200 ms delay keeps the exchange in flight while the test checks that nothing has
        // been delivered yet.
        FHost->answer("/Prova/Lento", slow);
        QObject context;
        Deliveries got;
        // The callback captures got by reference; the test stays in scope until QTRY_COMPARE has
        // seen the delivery.
        const auto future = PostInBackground<TProvaAnswer>(
            QStringLiteral("Prova/Lento"), prova(QStringLiteral("A1")), &context,
            [&got](TBackgroundAnswer<TProvaAnswer> outcome) {
                ++got.count;
                got.last = std::move(outcome);
                got.thread = QThread::currentThread();
            });
        // Nothing is delivered while the caller is still in its own code.
        QCOMPARE(got.count, 0);
        // QTRY_COMPARE runs the event loop until the count reaches 1, which is how the delivery
        // queued to the context's thread gets to run.
        QTRY_COMPARE(got.count, 1);
        // The callback ran on the test's thread, where context lives, not on a pool thread.
        QCOMPARE(got.thread, QThread::currentThread());
        QVERIFY(got.last.error.isEmpty());
        QVERIFY(got.last.answer);
        QCOMPARE(got.last.answer->FDescrizione, QStringLiteral("Scatola"));
        // By the time the callback has run, the future is already finished.
        QVERIFY(future.isFinished());
        QCOMPARE(FHost->requests().size(), 1);
        // The body holds the request's Codice, followed by UtenteId 7 and Ditta D01 from the
        // session, compared byte for byte, member order included.
        QCOMPARE(FHost->requests()[0].body, QByteArray(R"({"Codice":"A1","UtenteId":7,"Ditta":"D01"})"));
    }

    // A one-core hand-held has one thread in the shared pool, where Qt also draws and converts
    // large images: a request waiting for a slow host must not hold it.
    void requestWaitingForTheHost_leavesTheSharedPoolFree()
    {
        LoopbackHost::Answer slow;
        slow.body = R"({"Status":"1"})";
        // 3000 ms is longer than the 2000 ms the pool task below is given, so that task can only
        // run while the request is still waiting for the host.
        slow.delay = std::chrono::milliseconds(3000);
        FHost->answer("/Prova/Lento", slow);
        QThreadPool *shared = QThreadPool::globalInstance();
        const int threads = shared->maxThreadCount();
        // Shrinks the global pool to a single thread; the scope guard puts the old count back even
        // when a QTRY macro fails and returns early.
        shared->setMaxThreadCount(1);
        const auto restore = qScopeGuard([&] { shared->setMaxThreadCount(threads); });
        QObject context;
        Deliveries got;
        PostInBackground<TProvaAnswer>(QStringLiteral("Prova/Lento"), prova(QStringLiteral("A1")), &context,
                                       [&got](TBackgroundAnswer<TProvaAnswer>) { ++got.count; });
        // Once the host has seen the request, the request is waiting for the delayed answer.
        QTRY_COMPARE(FHost->requests().size(), 1);

        std::atomic<bool> drawn = false;
        // The task can run only if the shared pool's one thread is free, which shows the waiting
        // request is not occupying it.
        shared->start([&drawn] { drawn = true; });
        QTRY_VERIFY_WITH_TIMEOUT(drawn, 2000);
        QCOMPARE(got.count, 0); // the host has not answered yet
        // The 10 s timeout covers what is left of the 3000 ms delay.
        QTRY_COMPARE_WITH_TIMEOUT(got.count, 1, 10000);
    }

    // Failures come back as their text, no answer object; an exchange without object as neither.
    void failuresComeBackAsText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("withCompany");
        QTest::addColumn<QString>("error");
        // The error column is a substring the failure text must contain; an empty column means
        // neither an answer nor any text.
        QTest::newRow("HTTP error") << 500 << QByteArray("guasto") << true << "HTTP";
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << true << "The input value is not a valid Object";
        // An empty body and a literal null yield no answer object and no error text.
        QTest::newRow("empty body") << 200 << QByteArray() << true << "";
        QTest::newRow("null body") << 200 << QByteArray("null") << true << "";
        // With no company, nothing is sent to the host and nothing is reported as an error.
        QTest::newRow("no company, nothing sent") << 200 << QByteArray(R"({"Status":"1"})") << false << "";
    }
    void failuresComeBackAsText()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, withCompany);
        QFETCH(QString, error);
        LoopbackHost::Answer a;
        a.status = status;
        a.body = body;
        FHost->answer("/Prova/Guasto", a);
        // Logs in again with an empty company, which makes the request end without reaching the
        // host (checked below).
        if (!withCompany)
            LogInForTest(QString());
        QObject context;
        Deliveries got;
        PostInBackground<TProvaAnswer>(QStringLiteral("Prova/Guasto"), prova(QStringLiteral("A1")), &context,
                                       [&got](TBackgroundAnswer<TProvaAnswer> outcome) {
                                           ++got.count;
                                           got.last = std::move(outcome);
                                       });
        QTRY_COMPARE(got.count, 1);
        QVERIFY(!got.last.answer);
        // QVERIFY2 prints the actual failure text when the check fails.
        if (error.isEmpty())
            QVERIFY2(got.last.error.isEmpty(), qPrintable(got.last.error));
        else
            QVERIFY2(got.last.error.contains(error), qPrintable(got.last.error));
        // Exactly one request reaches the host when a company is set, and none when it is not.
        QCOMPARE(FHost->requestCount(), withCompany ? 1 : 0);
    }

    void unreachableHost_givesTheTransportText()
    {
        // Points Url at port 1 on the loopback address, where the test expects the connection to
        // fail; the transport text must name that address and port.
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://127.0.0.1:1"));
        QObject context;
        Deliveries got;
        PostInBackground<TProvaAnswer>(QStringLiteral("Prova"), prova(QStringLiteral("A1")), &context,
                                       [&got](TBackgroundAnswer<TProvaAnswer> outcome) {
                                           ++got.count;
                                           got.last = std::move(outcome);
                                       });
        QTRY_COMPARE(got.count, 1);
        QVERIFY(!got.last.answer);
        QVERIFY2(got.last.error.contains(QStringLiteral("127.0.0.1:1")), qPrintable(got.last.error));
    }

    // The screen that asked has gone before the host answered: the answer goes nowhere.
    void contextGoneBeforeTheAnswer_nothingDelivered()
    {
        LoopbackHost::Answer slow;
        slow.body = R"({"Status":"1"})";
        slow.delay = std::chrono::milliseconds(200);
        FHost->answer("/Prova/Lento", slow);
        auto context = std::make_unique<QObject>();
        // The counter lives on the heap and the callback captures it by value, so it stays valid
        // for as long as the callback exists.
        auto delivered = std::make_shared<int>(0);
        const auto future = PostInBackground<TProvaAnswer>(
            QStringLiteral("Prova/Lento"), prova(QStringLiteral("A1")), context.get(),
            [delivered](TBackgroundAnswer<TProvaAnswer>) { ++*delivered; });
        // Destroys the context only after the host holds the request, while the answer is still
        // delayed.
        QTRY_COMPARE(FHost->requestCount(), 1);
        context.reset();
        QTRY_VERIFY(future.isFinished());
        // After the future finishes, this flushes any delivery already queued, so that the zero
        // count is checked only afterwards.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(*delivered, 0);
    }

    // Several at once, each with its own request: each answer reaches its own caller.
    void concurrentRequests_eachGetsItsOwnAnswer()
    {
        FHost->respond("/Prova/Eco", [](const LoopbackHost::Request &request) {
            LoopbackHost::Answer a;
            // Offset 11 skips {"Codice":" (11 characters), so for body {"Codice":"C3",...} mid(11,
            // 2) is "C3"; this fits the two-character codes C0 to C7.
            const QByteArray codice = request.body.mid(11, 2);
            a.body = R"({"Status":"1","Descrizione":")" + codice + R"("})";
            // A small delay keeps several exchanges in flight at once.
            a.delay = std::chrono::milliseconds(20);
            return a;
        });
        QObject context;
        // Eight slots; each callback writes only its own index i.
        QStringList got(8);
        int count = 0;
        for (int i = 0; i < 8; ++i)
            PostInBackground<TProvaAnswer>(QStringLiteral("Prova/Eco"), prova(QStringLiteral("C%1").arg(i)), &context,
                                           [&got, &count, i](TBackgroundAnswer<TProvaAnswer> outcome) {
                                               ++count;
                                               // On failure the slot holds the error text, so the
                                               // comparison below shows what went wrong.
                                               got[i] = outcome.answer ? outcome.answer->FDescrizione : outcome.error;
                                           });
        QTRY_COMPARE(count, 8);
        // Each slot equals its own code, so no answer reached another caller.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(got[i], QStringLiteral("C%1").arg(i));
    }

private:
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
};

QTEST_GUILESS_MAIN(TestBackgroundRequest)
#include "tst_backgroundrequest.moc"
