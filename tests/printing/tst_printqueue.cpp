/*
 * Checks TPrintQueue, which sends each enqueued barcode to "/Labrix/Stampa" and reports each
 * item's result through itemDone as an id and a TPrintOutcome. A queue is built from a mode, a
 * print target, an optional shared pick list and a flag. Tests drive it only through enqueue and
 * watch three things: its signals through QSignalSpy, the host's recorded requests, and the peak
 * number of requests open at once. init delays every print answer by 60 ms, so two overlapping
 * requests would raise that peak above 1. The helpers below rebuild the exact request and answer
 * texts byte for byte.
 */
#include "LoopbackHost.h"
#include "SettingsStore.h"
#include "TPrintQueue.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

// Declared so the types can be QTest data columns and be read back with QVariant::value from spy
// records.
Q_DECLARE_METATYPE(LoopbackHost::Answer)
Q_DECLARE_METATYPE(TPrintOutcome)

namespace {

// The request fragments in the order they are sent: the target matching printTarget(), then the
// pick list, then the session's user and company.
const QByteArray target = R"("MorvelWayPrintInfo":{"Server":"MW1","Stampante1":3,"Stampante2":4,"UtenteId":90,"Ditta":"STAMPA"})";
// The list fragment of a queue without pick list control: the flag false and an empty list.
const QByteArray noList = R"("ControlloListaUscita":false,"ListaUscita":{"ListaPrelievo":0,"Depositante":"","Linea":"","ListaPrelievoReplica":""})";
const QByteArray stamped = R"("UtenteId":7,"Ditta":"D01")";

// A status "1" answer with label counts; with no lista argument the returned list is JSON null.
// printed("BRT", 3, 1, 2) reads as "Sped: BRT - Etic: 3 - Stmp: 1 - Da stmp: 2" in the outcome.
QByteArray printed(const char *spedizione, int totali, int stampate, int daStampare, const QByteArray &lista = "null")
{
    return QByteArray(R"({"Status":"1","Messaggio":"","Info":{"Spedizione":")") + spedizione
           + R"(","EtichetteTotali":)" + QByteArray::number(totali) + R"(,"EtichetteStampate":)"
           + QByteArray::number(stampate) + R"(,"EtichetteDaStampare":)" + QByteArray::number(daStampare)
           + R"(,"PickingListNumber":"PL7","OrderNumber":"ORD9","CrtNumber":"CRT3"},"ListaUscita":)" + lista + "}";
}

// The expected request body, with no spaces, compared byte for byte, so the member order matters:
// Modo, Barcode, target, list, user, company.
QByteArray body(const char *modo, const QByteArray &barcode, const QByteArray &lista = noList)
{
    return QByteArray(R"({"Modo":")") + modo + R"(","Barcode":")" + barcode + "\"," + target + "," + lista + ","
           + stamped + "}";
}

// The same target as the fragment above, field for field, so bodies built from the queue can match
// body().
TLabrixMorvelWayPrintInfo printTarget()
{
    TLabrixMorvelWayPrintInfo info;
    info.FServer = QStringLiteral("MW1");
    info.FStampante1 = 3;
    info.FStampante2 = 4;
    info.FUtenteId = 90;
    info.FDitta = QStringLiteral("STAMPA");
    return info;
}

// Only the body and the delay are set; the other members of the answer keep their defaults.
LoopbackHost::Answer json(const QByteArray &text, std::chrono::milliseconds delay = 0ms)
{
    LoopbackHost::Answer a;
    a.body = text;
    a.delay = delay;
    return a;
}

} // namespace

// The camera scanner's prints, as the host receives them and as the list learns their outcome:
// in order, one request at a time, each item marked, the queue going on after a failure.
class TestPrintQueue : public QObject
{
    Q_OBJECT

private slots:
    // Registered once for the run, so itemDone's outcome argument can be stored by QSignalSpy.
    void initTestCase() { qRegisterMetaType<TPrintOutcome>(); }
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        // This path gets an empty object, so a request to it has a valid JSON answer.
        FHost->answerJson("/user/lingue", "{}");
        // The 60 ms delay is the default for every test: long enough that a request sent before
        // the previous answer arrived would show as a peak of 2.
        FHost->answer("/Labrix/Stampa", json(printed("BRT", 3, 1, 2), 60ms));
        LogInForTest(QStringLiteral("D01"));
    }
    void cleanup()
    {
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
    }

    void threeCodes_printedInOrderOneAtATime()
    {
        // A null list with the flag false: every body carries the noList fragment.
        TPrintQueue queue(TLabrixModo::lbmAlbaran, printTarget(), nullptr, false);
        QSignalSpy busy(&queue, &TPrintQueue::busyChanged);
        QSignalSpy done(&queue, &TPrintQueue::itemDone);
        queue.enqueue(1, QStringLiteral("ABC123456"));
        queue.enqueue(2, QStringLiteral("DEF1234567"));
        queue.enqueue(3, QStringLiteral("GHI654321"));
        // Busy right after the first enqueue, before any answer has come back.
        QVERIFY(queue.busy());
        QTRY_COMPARE(done.size(), 3);
        QVERIFY(!queue.busy());
        // A peak of 1 proves the three requests went one after another.
        QCOMPARE(FHost->peakConcurrentRequests(), 1);
        QStringList bodies;
        // Only print requests are kept, so requests to other paths cannot shift the comparison.
        for (const auto &r : FHost->requests())
            if (r.target == "/Labrix/Stampa")
                bodies.append(QString::fromUtf8(r.body));
        // Printed as read: "06" is not turned into "AHD" here.
        QCOMPARE(bodies, QStringList({QString::fromUtf8(body("Albaran", "ABC123456")),
                                      QString::fromUtf8(body("Albaran", "DEF1234567")),
                                      QString::fromUtf8(body("Albaran", "GHI654321"))}));
        // Items are reported in enqueue order, each with its own id and marked printed.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(done.at(i).at(0).toInt(), i + 1);
            QVERIFY(done.at(i).at(1).value<TPrintOutcome>().printed);
        }
        QCOMPARE(done.at(0).at(1).value<TPrintOutcome>().detail, QStringLiteral("Sped: BRT - Etic: 3 - Stmp: 1 - Da stmp: 2"));
        // Exactly two changes for the whole batch: true once at the start, false once at the end,
        // not one pair per item.
        QCOMPARE(busy.size(), 2);
        QCOMPARE(busy.at(0).at(0).toBool(), true);
        QCOMPARE(busy.at(1).at(0).toBool(), false);
    }

    void codeQueuedWhileTheLastAnswerIsReported_isStillPrinted()
    {
        TPrintQueue queue(TLabrixModo::lbmStandard, printTarget(), nullptr, false);
        QSignalSpy done(&queue, &TPrintQueue::itemDone);
        // Item 2 is enqueued from inside item 1's report, the moment the queue is finishing its
        // last item; it must still be sent and reported.
        connect(&queue, &TPrintQueue::itemDone, this, [&queue](int id, const TPrintOutcome &) {
            if (id == 1)
                queue.enqueue(2, QStringLiteral("LAT1234567"));
        });
        queue.enqueue(1, QStringLiteral("ABC123456"));
        QTRY_COMPARE(done.size(), 2);
        QTRY_VERIFY(!queue.busy());
        // Both codes reached the host, and the peak of 1 shows the late one did not overlap the
        // first.
        QCOMPARE(FHost->requestsTo("/Labrix/Stampa"), 2);
        QCOMPARE(FHost->peakConcurrentRequests(), 1);
    }

    void outcome_perAnswer_data()
    {
        QTest::addColumn<LoopbackHost::Answer>("answer");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("detail");
        QTest::newRow("printed") << json(printed("S1", 3, 1, 2)) << true << "Sped: S1 - Etic: 3 - Stmp: 1 - Da stmp: 2";
        QTest::newRow("refused with its message")
            << json(R"({"Status":"0","Messaggio":"Spedizione già stampata"})") << false << "Spedizione già stampata";
        // Any integer status other than 0 and 1 means not printed; the fixed text is used and the
        // Info block is ignored.
        QTest::newRow("any other integer status printed nothing")
            << json(R"({"Status":"2","Messaggio":"","Info":{"Spedizione":"S2","EtichetteTotali":1}})") << false
            << "Nessuna etichetta stampata";
        // A non-empty Messaggio is appended after a colon to the fixed text.
        QTest::newRow("nothing printed, with the host's word")
            << json(R"({"Status":"3","Messaggio":"Stampante spenta"})") << false
            << "Nessuna etichetta stampata: Stampante spenta";
        // Status "1" without Info is still printed, with an empty detail.
        QTest::newRow("printed without Info has no detail") << json(R"({"Status":"1","Messaggio":""})") << true << "";
        QTest::newRow("status not an integer")
            << json(R"({"Status":"OK","Messaggio":""})") << false << "Stato della risposta non valido: \"OK\"";
        // An empty body and a literal null are both treated as no answer.
        QTest::newRow("empty body") << json("") << false << "Nessuna risposta dal server: ripetere la lettura.";
        QTest::newRow("null body") << json("null") << false << "Nessuna risposta dal server: ripetere la lettura.";
        // A shipment text that looks like a placeholder must appear as it is; the detail keeps
        // "%2%1" unchanged.
        QTest::newRow("shipment text with a placeholder")
            << json(printed("%2%1", 5, 4, 1)) << true << "Sped: %2%1 - Etic: 5 - Stmp: 4 - Da stmp: 1";
    }
    void outcome_perAnswer()
    {
        QFETCH(LoopbackHost::Answer, answer);
        QFETCH(bool, printed);
        QFETCH(QString, detail);
        // Set before the queue is built, so its only request gets this row's answer.
        FHost->answer("/Labrix/Stampa", answer);
        TPrintQueue queue(TLabrixModo::lbmStandard, printTarget(), nullptr, false);
        QSignalSpy done(&queue, &TPrintQueue::itemDone);
        queue.enqueue(7, QStringLiteral("ABC123456"));
        QTRY_COMPARE(done.size(), 1);
        const auto outcome = done.at(0).at(1).value<TPrintOutcome>();
        QCOMPARE(outcome.printed, printed);
        QCOMPARE(outcome.detail, detail);
    }

    void transportFailure_marksTheItemAndTheQueueGoesOn()
    {
        int calls = 0;
        // Called for each request: the first call is turned into a 500 with a plain-text body,
        // every later one succeeds.
        FHost->respond("/Labrix/Stampa", [&calls](const LoopbackHost::Request &) {
            LoopbackHost::Answer a = json(printed("S9", 1, 1, 0));
            if (calls++ == 0) {
                a.status = 500;
                a.body = "guasto";
            }
            return a;
        });
        TPrintQueue queue(TLabrixModo::lbmStandard, printTarget(), nullptr, false);
        QSignalSpy done(&queue, &TPrintQueue::itemDone);
        queue.enqueue(1, QStringLiteral("ABC123456"));
        queue.enqueue(2, QStringLiteral("DEF123456"));
        QTRY_COMPARE(done.size(), 2);
        const auto failed = done.at(0).at(1).value<TPrintOutcome>();
        // The failed item is reported as not printed with some detail; the exact wording is not
        // fixed here.
        QVERIFY(!failed.printed);
        QVERIFY(!failed.detail.isEmpty());
        // The next item is still sent and printed, so one failure does not stop the queue.
        QVERIFY(done.at(1).at(1).value<TPrintOutcome>().printed);
    }

    void pickList_travelsAndIsReplacedAfterEachPrint()
    {
        const QByteArray hostList = R"({"ListaPrelievo":55,"Depositante":"DEP","Linea":"L1","ListaPrelievoReplica":""})";
        FHost->answer("/Labrix/Stampa", json(printed("S1", 1, 1, 0, hostList)));
        auto lista = std::make_shared<TLabrixListaUscita>();
        // A shared list and the flag true: bodies carry ControlloListaUscita true and the list's
        // current contents, and the queue writes the host's returned list back into the shared
        // object.
        TPrintQueue queue(TLabrixModo::lbmStandard, printTarget(), lista, true);
        QSignalSpy done(&queue, &TPrintQueue::itemDone);
        queue.enqueue(1, QStringLiteral("ABC123456"));
        queue.enqueue(2, QStringLiteral("DEF123456"));
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(lista->FListaPrelievo, 55);
        QCOMPARE(lista->FDepositante, QStringLiteral("DEP"));
        const auto requests = FHost->requests();
        // The first body carries the still-empty list, and the second carries the host's list; the
        // list was therefore replaced after print 1 and before print 2 was sent.
        QCOMPARE(requests.at(requests.size() - 2).body,
                 body("Standard", "ABC123456", R"("ControlloListaUscita":true,"ListaUscita":{"ListaPrelievo":0,"Depositante":"","Linea":"","ListaPrelievoReplica":""})"));
        QCOMPARE(requests.last().body, body("Standard", "DEF123456", R"("ControlloListaUscita":true,"ListaUscita":)" + hostList));
    }

    void refusedPrint_leavesThePickListAlone()
    {
        // A refusal carries no list, so the shared one must keep its value of 9.
        FHost->answer("/Labrix/Stampa", json(R"({"Status":"0","Messaggio":"Lista diversa"})"));
        auto lista = std::make_shared<TLabrixListaUscita>();
        lista->FListaPrelievo = 9;
        TPrintQueue queue(TLabrixModo::lbmStandard, printTarget(), lista, true);
        QSignalSpy done(&queue, &TPrintQueue::itemDone);
        queue.enqueue(1, QStringLiteral("ABC123456"));
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(lista->FListaPrelievo, 9);
    }

    void queueGoneWhilePrinting_deliversNothing()
    {
        // 150 ms keeps the answer pending after the queue has gone out of scope.
        FHost->answer("/Labrix/Stampa", json(printed("S1", 1, 1, 0), 150ms));
        int delivered = 0;
        {
            TPrintQueue queue(TLabrixModo::lbmStandard, printTarget(), nullptr, false);
            connect(&queue, &TPrintQueue::itemDone, this, [&delivered] { ++delivered; });
            queue.enqueue(1, QStringLiteral("ABC123456"));
            // Waiting until the host has the request makes sure the queue is destroyed while its
            // request is still open.
            QTRY_COMPARE(FHost->requestsTo("/Labrix/Stampa"), 1);
        }
        // 300 ms, twice the delay, lets the answer come back before the count is checked.
        QTest::qWait(300);
        QCOMPARE(delivered, 0);
    }

private:
    // Recreated in each init, and released in reverse order in cleanup.
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
};

// Runs under a QCoreApplication; the queue needs no widgets.
QTEST_GUILESS_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
