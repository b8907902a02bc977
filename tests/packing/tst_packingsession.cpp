/*
 * Drives the packing session against a loopback host that answers each path with fixed JSON. The
 * tests check the request bodies, the order of states the session redraws, and the messages and
 * questions it raises. For each test, init builds a fresh home, host, login, session and
 * ProvaScreen and leaves the session on the pick-list step. ProvaScreen records every redraw and
 * holds each dialog's closing procedure until a test calls answer, so the test decides when a
 * message or question closes. The helpers openCarton, packAllInCarton and packAll bring the
 * session to the add-article step or to the confirmation step.
 */
#include "BackgroundRequest.h"
#include "LoopbackHost.h"
#include "SettingsStore.h"
#include "TerminalError.h"
#include "TestHome.h"
#include "TestSession.h"
#include "TLabrixECommerceClient.h"
#include "TLabrixECommerceSession.h"
#include "Json.h"
#include "WorkJournal.h"

#include <QTest>
#include <QThreadPool>

namespace {

// Host paths the loopback answers in init; tests also compare a request's target with these to
// tell which call was made.
const QByteArray pkListPath = "/Labrix/E-Commerce/ScanPkList";
const QByteArray tipoPath = "/Labrix/E-Commerce/ScanTipoCartone";
const QByteArray confermaPath = "/Labrix/E-Commerce/Conferma";

// A pick list with A (EAN 800A) twice and B once, over two proposed cartons.
const QByteArray pickList =
    R"({"Status":"1","Picking":{"Barcode":"LAV-77","Cartoni":[)"
    R"({"Tipo":{"Barcode":"CT1","Modello":"Scatola 30x20"},"Dettagli":[{"Prodotto":{"Codice":"A","EAN":"800A"},"Quantita":1},)"
    R"({"Prodotto":{"Codice":"B","EAN":"800B"},"Quantita":1}]},)"
    R"({"Tipo":{"Barcode":"CT1","Modello":"Scatola 30x20"},"Dettagli":[{"Prodotto":{"Codice":"A","EAN":"800A"},"Quantita":1}]}]}})";
// Every ScanTipoCartone gets this answer unless a test replaces it, so the current model after
// opening a carton is "Scatola 40x30" whatever code was scanned.
const QByteArray tipoCartone = R"({"Status":"1","TipoCartone":{"Barcode":"CT2","Modello":"Scatola 40x30"}})";

// The screen as the session sees it: every redraw with the state it showed, the messages and
// the questions, each with the procedure its closing runs.
struct ProvaScreen
{
    // Both lambdas capture by reference, so the screen and the session must both stay alive while
    // the session can still fire a callback.
    explicit ProvaScreen(TLabrixECommerceSession &session)
    {
        // Records Current at each redraw. Going by init and the pick-list test, 2 is stWaitPkList,
        // 1 is stWaitTask and 3 is stWaitTipoCartone.
        session.OnStatusUpdate = [this, &session] { states.append(session.Status().Current); };
        // A plain message also has a closing procedure, and closing it can redraw, so it is queued
        // with the questions in one FIFO.
        session.OnDlgNotify = [this](QObject *, const QString &msg, TDlgResponseProc proc) {
            messages.append(msg);
            pending.push_back(std::move(proc));
        };
        session.OnDlgRequest = [this](QObject *, const QString &msg, TDlgResponseProc proc) {
            questions.append(msg);
            pending.push_back(std::move(proc));
        };
    }
    // Closes the oldest dialog still up with answer.
    void answer(bool yes)
    {
        // QVERIFY only returns from this helper, so the test goes on after a missing dialog, but
        // the failure is still recorded.
        QVERIFY(!pending.empty());
        // The procedure is taken out of the queue before it runs, because it may open a new dialog
        // and push_back into pending while it is still running.
        TDlgResponseProc proc = std::move(pending.front());
        pending.erase(pending.begin());
        proc(yes);
    }

    QList<quint16> states;
    QStringList messages;
    QStringList questions;
    // Oldest first: answer always closes the front, whether it is a message or a question.
    std::vector<TDlgResponseProc> pending;
};

// The 300 ms delay keeps the call outstanding long enough for a test to scan and press buttons
// while the session is busy. QTRY waits longer than that by default.
LoopbackHost::Answer slowly(const QByteArray &body)
{
    LoopbackHost::Answer a;
    a.body = body;
    a.delay = std::chrono::milliseconds(300);
    return a;
}

} // namespace

// The packing job's state machine with its background host calls: what goes to the host, in
// which state each answer leaves the job, and what happens to scans and buttons meanwhile.
class TestPackingSession : public QObject
{
    Q_OBJECT

private slots:
    // The order matters. The host must exist before its URL is written, and the login must come
    // before the session is built. Requests then carry "UtenteId":7 and "Ditta":"D01".
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        FHost->answerJson(pkListPath, pickList);
        FHost->answerJson(tipoPath, tipoCartone);
        FHost->answerJson(confermaPath, R"({"Status":"1"})");
        WriteSetting(QStringLiteral("Url"), FHost->url());
        LogInForTest(QStringLiteral("D01"));
        FSession = std::make_unique<TLabrixECommerceSession>(nullptr);
        // The screen is hooked before WaitPkList, so the first recorded state is always that
        // step's redraw (2).
        FScreen = std::make_unique<ProvaScreen>(*FSession);
        FSession->WaitPkList();
    }
    // Teardown runs in reverse. The screen and session go first so no callback reaches a dead
    // screen. The request pool is drained before the host is destroyed, so a delayed answer still
    // in flight finishes first.
    void cleanup()
    {
        FScreen.reset();
        FSession.reset();
        BackgroundRequestPool()->waitForDone();
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
    }

    // A job taken up from the journal is the job as it was packed: the same cartons with the same
    // articles, on the same step.
    void jobTakenUp_isTheJobAsPacked_data()
    {
        // "add X" scans X in add mode, and "remove X" switches to remove mode before scanning. The
        // last row ends with the picking complete, so the resumed session must also come back on
        // the confirmation step.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("article in and out") << QStringList{"carton", "add A", "remove A", "add 800B"};
        QTest::newRow("carton removed") << QStringList{"carton", "delcarton", "carton", "add A", "carton", "add A"};
        QTest::newRow("packed in full") << QStringList{"carton", "add A", "add B", "carton", "add 800A"};
    }
    void jobTakenUp_isTheJobAsPacked()
    {
        QFETCH(QStringList, steps);
        FSession->ScanPkList(QStringLiteral("LAV-77"));
        QTRY_COMPARE(FSession->Status().Current, quint16(stWaitTipoCartone));
        for (const QString &step : steps) {
            // The word after the space is the code to scan. For "carton" and "delcarton" it is
            // empty and unused.
            const QString code = step.section(u' ', 1);
            if (step == u"carton") {
                // This reaches the carton-type step from the article steps. On the first step the
                // session is already there.
                FSession->WaitTipoCartone();
                FSession->ScanTipoCartone(QStringLiteral("CT2"));
                QTRY_COMPARE(FSession->Status().Current, quint16(stWaitAddCollo));
            } else if (step == u"delcarton") {
                // DelCrt only asks. Answering yes removes the current carton and sends the session
                // back to the carton-type step.
                FSession->DelCrt();
                FScreen->answer(true);
            } else if (step.startsWith(u"remove")) {
                FSession->WaitDelCollo();
                FSession->ScanCollo(code);
            } else {
                FSession->ScanCollo(code);
            }
        }
        // No refusal message came up, so every scan along the way was accepted.
        QVERIFY(FScreen->messages.isEmpty());
        // However many steps ran, the journal holds exactly one entry for this user and company.
        const QList<JournalEntry> entries = TerminalJournal().entries(QStringLiteral("mario"), QStringLiteral("D01"));
        QCOMPARE(entries.size(), 1);

        TLabrixECommerceSession resumed(nullptr);
        ProvaScreen screen(resumed);
        resumed.Riprendi(entries.constFirst());

        QCOMPARE(resumed.Status().Current, FSession->Status().Current);
        // Serialising the barcode and a copy of the cartons compares types, products, quantities
        // and their order in one string.
        const auto packed = [](const TLabrixECommerceSession &session) {
            return ObjectToJsonString(
                TPickingDTO{session.PickingControl().Barcode(), session.PickingControl().CopiaCartoni()});
        };
        QCOMPARE(packed(resumed), packed(*FSession));
        QCOMPARE(resumed.TotColli(), FSession->TotColli());
        QVERIFY(screen.messages.isEmpty());
    }

    void pickList_sentAsScanned_thenCartonTypeStep()
    {
        // Spaces and lowercase are sent to the host exactly as scanned. The picking then takes the
        // host's own barcode "LAV-77".
        FSession->ScanPkList(QStringLiteral(" lav-77 "));
        // The session switches to the waiting step at once, before the answer arrives.
        QCOMPARE(FSession->Status().Current, quint16(stWaitTask));
        QTRY_COMPARE(FSession->Status().Current, quint16(stWaitTipoCartone));
        QCOMPARE(FSession->Status().Precedent, quint16(stWaitTask));
        // The init redraw, the wait step, then the carton-type step: one redraw each, with none
        // duplicated.
        QCOMPARE(FScreen->states, (QList<quint16>{2, 1, 3}));
        QCOMPARE(FHost->requests()[0].body, QByteArray(R"({"Barcode":" lav-77 ","UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(FSession->PickingControl().Barcode(), QStringLiteral("LAV-77"));
        QCOMPARE(FSession->ModelloProposto(), QStringLiteral("Scatola 30x20"));
        // A appears once in each of the two proposed cartons and B once: 1 + 1 + 1 = 3 units.
        QCOMPARE(FSession->TotColli(), 3);
        QVERIFY(FScreen->messages.isEmpty());
    }

    // Every Status but "0" is success; a failed exchange comes back as its own text.
    void pickListAnswers_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // Status "2" counts as success. Its only carton type has no Modello, so no proposed model
        // follows.
        QTest::newRow("status 2 is success") << 200 << QByteArray(R"({"Status":"2","Picking":{"Barcode":"L2","Cartoni":[)"
                                                                 R"({"Tipo":{"Barcode":"C"},"Dettagli":[{"Prodotto":{"Codice":"A","EAN":"800A"},)"
                                                                 R"("Quantita":1}]}]}})")
                                             << "";
        QTest::newRow("refused") << 200 << QByteArray(R"({"Status":"0","Messaggio":"Lavorazione chiusa"})")
                                 << "Lavorazione chiusa";
        // Both an empty body and a JSON null are reported as no answer at all.
        QTest::newRow("empty body") << 200 << QByteArray() << "Nessuna risposta";
        QTest::newRow("null body") << 200 << QByteArray("null") << "Nessuna risposta";
        // A JSON array where an object is expected is reported with the parser's own text.
        QTest::newRow("not an object") << 200 << QByteArray("[]") << "The input value is not a valid Object";
        QTest::newRow("HTTP error") << 500 << QByteArray("guasto") << "500";
        QTest::newRow("line without product")
            << 200
            << QByteArray(R"({"Status":"1","Picking":{"Barcode":"L3","Cartoni":[{"Tipo":{"Barcode":"C","Modello":"M"},)"
                          R"("Dettagli":[{"Prodotto":null,"Quantita":1}]}]}})")
            << "La lavorazione \"L3\" contiene una riga senza prodotto";
        QTest::newRow("carton without type")
            << 200 << QByteArray(R"({"Status":"1","Picking":{"Barcode":"L4","Cartoni":[{"Dettagli":[]}]}})")
            << "La lavorazione \"L4\" contiene un cartone senza tipo";
        // Nothing to pack: a job that could only be abandoned at its end.
        const QString nothing = QStringLiteral("La lavorazione \"L5\" non contiene articoli da imballare");
        // All three "nothing to pack" rows get the same refusal. Without a Picking the barcode in
        // the text is empty.
        QTest::newRow("no cartons") << 200 << QByteArray(R"({"Status":"1","Picking":{"Barcode":"L5","Cartoni":[]}})")
                                    << nothing;
        QTest::newRow("no picking") << 200 << QByteArray(R"({"Status":"1"})")
                                    << QStringLiteral("La lavorazione \"\" non contiene articoli da imballare");
        QTest::newRow("cartons without lines")
            << 200 << QByteArray(R"({"Status":"1","Picking":{"Barcode":"L5","Cartoni":[{"Tipo":{"Barcode":"C","Modello":"M"},)"
                                 R"("Dettagli":[]}]}})")
            << nothing;
        QTest::newRow("only zero quantities")
            << 200 << QByteArray(R"({"Status":"1","Picking":{"Barcode":"L5","Cartoni":[{"Tipo":{"Barcode":"C","Modello":"M"},)"
                                 R"("Dettagli":[{"Prodotto":{"Codice":"A","EAN":"800A"},"Quantita":0}]}]}})")
            << nothing;
    }
    void pickListAnswers()
    {
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        LoopbackHost::Answer a;
        a.status = httpStatus;
        a.body = body;
        // This replaces init's default pick list for this path only.
        FHost->answer(pkListPath, a);
        FSession->ScanPkList(QStringLiteral("L"));
        if (message.isEmpty()) {
            QTRY_COMPARE(FSession->Status().Current, quint16(stWaitTipoCartone));
            QCOMPARE(FSession->ModelloProposto(), QString()); // a proposed carton type without a model: no model
            return;
        }
        // Contains, not equals, because the message may wrap the text, for example the HTTP
        // status.
        QTRY_COMPARE(FScreen->messages.size(), 1);
        QVERIFY2(FScreen->messages[0].contains(message), qPrintable(FScreen->messages[0]));
        // After any failure the session is back on the pick-list step, not left waiting.
        QCOMPARE(FSession->Status().Current, quint16(stWaitPkList));
        FScreen->answer(false);
        // Init, waiting, back to the pick list on the answer, and one more redraw when the message
        // is closed.
        QCOMPARE(FScreen->states, (QList<quint16>{2, 1, 2, 2})); // the message's close redraws
    }

    void noCompany_nothingSentAndNoAnswer()
    {
        // An empty company makes the session give up before sending, with the same text as an
        // empty answer.
        LogInForTest(QString());
        FSession->ScanPkList(QStringLiteral("L"));
        QTRY_COMPARE(FScreen->messages, QStringList{QStringLiteral("Nessuna risposta")});
        QCOMPARE(FSession->Status().Current, quint16(stWaitPkList));
        QCOMPARE(FHost->requestCount(), 0);
    }

    void unreachableHost_showsTheTransportTextAndTheStepReturns()
    {
        openCarton();
        FSession->WaitTipoCartone();
        // The URL changes only after the carton is open, so only the carton-type call goes to an
        // address where nothing answers. The transport's text names that address.
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://127.0.0.1:1"));
        FSession->ScanTipoCartone(QStringLiteral("CT2"));
        QTRY_COMPARE(FScreen->messages.size(), 1);
        QVERIFY2(FScreen->messages[0].contains(QStringLiteral("127.0.0.1:1")), qPrintable(FScreen->messages[0]));
        QCOMPARE(FSession->Status().Current, quint16(stWaitTipoCartone));
    }

    // From the pick list to the confirmation: the last unit completes the picking without a
    // host call, and the confirmation carries the cartons as packed.
    void wholePicking_confirmedWithItsCartons()
    {
        openCarton();
        // The second request is the carton-type call, again with the code as scanned ("ct2").
        QCOMPARE(FHost->requests()[1].body, QByteArray(R"({"Barcode":"ct2","UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(FSession->ModelloCorrente(), QStringLiteral("Scatola 40x30"));
        // EAN 800A and code A are the same product. After A by EAN and B by code, one unit of A is
        // still missing, so the article step continues.
        FSession->ScanCollo(QStringLiteral("800A"));
        FSession->ScanCollo(QStringLiteral("B"));
        QCOMPARE(FSession->Status().Current, quint16(stWaitAddCollo));
        // The last unit completes the picking locally: the session moves to confirmation and no
        // third request is made.
        FSession->ScanCollo(QStringLiteral("A"));
        QCOMPARE(FSession->Status().Current, quint16(stWaitConferma));
        QCOMPARE(FHost->requestCount(), 2);

        FSession->Conferma();
        QCOMPARE(FScreen->questions, QStringList{QStringLiteral("Confermare il picking?")});
        FScreen->answer(true);
        // The session waits while the confirmation is out and returns to the pick-list step on
        // success.
        QCOMPARE(FSession->Status().Current, quint16(stWaitTask));
        QTRY_COMPARE(FSession->Status().Current, quint16(stWaitPkList));
        QCOMPARE(FScreen->messages, QStringList{QStringLiteral("Conferma effettuata")});
        QCOMPARE(FHost->requests()[2].target, confermaPath);
        // Both scans of A are merged into one line of quantity 2 in the single carton CT2.
        QCOMPARE(FHost->requests()[2].body, confirmationBody());
        // The confirmed picking stays until the next pick list.
        QCOMPARE(FSession->Cartoni().size(), size_t(1));
    }

    // A refused confirmation leaves the cartons untouched, so the retry sends a byte-identical
    // body. Four requests in all: pick list, carton type and two confirmations.
    void confirmationRefused_keepsTheCartonsAndARetrySendsTheSame()
    {
        packAll();
        FHost->answerJson(confermaPath, R"({"Status":"0","Messaggio":"Picking bloccato"})");
        FSession->Conferma();
        FScreen->answer(true);
        QTRY_COMPARE(FScreen->messages, QStringList{QStringLiteral("Picking bloccato")});
        QCOMPARE(FSession->Status().Current, quint16(stWaitConferma));
        // This closes the refusal message before the retry asks its own question.
        FScreen->answer(true);
        FHost->answerJson(confermaPath, R"({"Status":"1"})");
        FSession->Conferma();
        FScreen->answer(true);
        QTRY_COMPARE(FSession->Status().Current, quint16(stWaitPkList));
        QCOMPARE(FHost->requestCount(), 4);
        QCOMPARE(FHost->requests()[2].body, confirmationBody());
        QCOMPARE(FHost->requests()[3].body, confirmationBody());
    }

    // Answering no sends nothing and keeps the step, with exactly one redraw for the closed
    // question.
    void confirmationAnsweredNo_staysAndRedraws()
    {
        packAll();
        const qsizetype redraws = FScreen->states.size();
        FSession->Conferma();
        FScreen->answer(false);
        QCOMPARE(FSession->Status().Current, quint16(stWaitConferma));
        QCOMPARE(FScreen->states.size(), redraws + 1);
        QCOMPARE(FHost->requestCount(), 2);
    }

    // While a call is outstanding scans and buttons are ignored: no second request, no
    // question, no change of step under the answer on its way.
    void duringACall_scansAndButtonsAreIgnored()
    {
        // Every call below arrives while the pick-list call is still out.
        FHost->answer(pkListPath, slowly(pickList));
        FSession->ScanPkList(QStringLiteral("LAV-77"));
        FSession->ScanPkList(QStringLiteral("LAV-78"));
        FSession->ScanTipoCartone(QStringLiteral("CT2"));
        FSession->Chiudi();
        FSession->WaitAddCollo();
        FSession->MostraDettCrt();
        FSession->Annulla();
        FSession->Conferma();
        FSession->DelCrt();
        QVERIFY(FSession->IsBusy());
        // Nothing moved the session off the waiting step and no question was queued. Only the
        // answer then changes the state.
        QCOMPARE(FSession->Status().Current, quint16(stWaitTask));
        QVERIFY(FScreen->questions.isEmpty());
        QTRY_COMPARE(FSession->Status().Current, quint16(stWaitTipoCartone));
        QCOMPARE(FHost->requestCount(), 1);
        QCOMPARE(FScreen->states, (QList<quint16>{2, 1, 3}));
    }

    // While the confirmation is out, neither Chiudi nor an article scan changes anything. The
    // answer still lands on the pick-list step.
    void duringAConfirmation_closeIsRefused()
    {
        packAll();
        FHost->answer(confermaPath, slowly(R"({"Status":"1"})"));
        FSession->Conferma();
        FScreen->answer(true);
        FSession->Chiudi();
        FSession->ScanCollo(QStringLiteral("A"));
        QCOMPARE(FSession->Status().Current, quint16(stWaitTask));
        QTRY_COMPARE(FScreen->messages, QStringList{QStringLiteral("Conferma effettuata")});
        QCOMPARE(FSession->Status().Current, quint16(stWaitPkList));
        QCOMPARE(FHost->requestCount(), 3);
    }

    // Tests the client without the session: a second call while one is out throws, and the first
    // call's callback still runs once.
    void clientRefusesASecondCall()
    {
        FHost->answer(pkListPath, slowly(pickList));
        TLabrixECommerceClient client(nullptr);
        int answers = 0;
        QString barcode;
        client.ScanPkList(QStringLiteral("LAV-77"), [&](const TLabrixECommerceScanPkListResponse &r) {
            ++answers;
            barcode = r.FPicking.FBarcode;
        });
        QVERIFY(client.IsBusy());
        QVERIFY_THROWS_EXCEPTION(ETerminalError,
                                 client.ScanTipoCartone(QStringLiteral("CT2"),
                                                        [&](const TLabrixECommerceScanTipoCartoneResponse &) { ++answers; }));
        QTRY_COMPARE(answers, 1);
        QCOMPARE(barcode, QStringLiteral("LAV-77"));
        QVERIFY(!client.IsBusy());
        QCOMPARE(FHost->requestCount(), 1);
        QVERIFY(client.Response() && !client.Response()->IsError());
    }

    // The screen and its session go while the host still has the call: nothing is delivered.
    void sessionGoneDuringACall_answerGoesNowhere()
    {
        FHost->answer(pkListPath, slowly(pickList));
        FSession->ScanPkList(QStringLiteral("LAV-77"));
        QTRY_COMPARE(FHost->requestCount(), 1);
        // Cleared here so that any redraw after the reset would show up.
        FScreen->states.clear();
        FSession.reset();
        BackgroundRequestPool()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(FScreen->states.isEmpty());
    }

    void articleRefused_messageThenSameMode_data()
    {
        QTest::addColumn<bool>("removing");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("add, not requested") << false << "Z" << "Articolo \"Z\" non riconosciuto o non richiesto";
        // B is requested but not packed in this carton, so the removal is refused as not present.
        QTest::newRow("remove, not packed") << true << "800B" << "Articolo \"800B\" non presente in questo cartone";
    }
    void articleRefused_messageThenSameMode()
    {
        QFETCH(bool, removing);
        QFETCH(QString, code);
        QFETCH(QString, message);
        openCarton();
        // The state the session must redraw once the refusal is closed.
        const quint16 mode = removing ? stWaitDelCollo : stWaitAddCollo;
        if (removing)
            FSession->WaitDelCollo();
        FScreen->states.clear();
        FSession->ScanCollo(code);
        QCOMPARE(FScreen->messages, QStringList{message});
        // The refusal itself causes no redraw. The only redraw comes when the message is closed.
        QVERIFY(FScreen->states.isEmpty()); // nothing changes until the message is closed
        FScreen->answer(true);
        QCOMPARE(FScreen->states, QList<quint16>{mode});
    }

    // The scanner goes on while a refusal is up: what the articles scanned meanwhile did stays
    // once the message is closed, which only redraws.
    void articlesScannedWhileARefusalIsUp_keepTheirEffect_data()
    {
        QTest::addColumn<bool>("removing");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QStringList>("meanwhile");
        QTest::addColumn<quint16>("after");
        QTest::newRow("add, the picking completed meanwhile")
            << false << "Z" << QStringList{"A", "A", "B"} << quint16(stWaitConferma);
        // Removing one A leaves the carton in add mode, as removals always return there.
        QTest::newRow("remove, one removed meanwhile")
            << true << "800B" << QStringList{"A"} << quint16(stWaitAddCollo);
    }
    void articlesScannedWhileARefusalIsUp_keepTheirEffect()
    {
        QFETCH(bool, removing);
        QFETCH(QString, refused);
        QFETCH(QStringList, meanwhile);
        QFETCH(quint16, after);
        openCarton();
        if (removing) {
            // One unit of A is packed first, so the removal scanned while the message is up has
            // something to take out.
            FSession->ScanCollo(QStringLiteral("A"));
            FSession->WaitDelCollo();
        }
        FSession->ScanCollo(refused);
        QCOMPARE(FScreen->messages.size(), 1);

        for (const QString &code : meanwhile)
            FSession->ScanCollo(code);
        QCOMPARE(FSession->Status().Current, after);
        FScreen->states.clear();
        FScreen->answer(true);

        // Closing the message leaves the state where the scans left it and redraws exactly once.
        QCOMPARE(FSession->Status().Current, after);
        QCOMPARE(FScreen->states, QList<quint16>{after});
    }

    void removalReturnsToAddMode()
    {
        openCarton();
        FSession->ScanCollo(QStringLiteral("A"));
        FSession->WaitDelCollo();
        // A single successful removal returns to add mode and leaves the carton with no lines.
        FSession->ScanCollo(QStringLiteral("A"));
        QCOMPARE(FSession->Status().Current, quint16(stWaitAddCollo));
        QVERIFY(FSession->CartoneCorrente()->FDettagli.isEmpty());
    }

    void articleScansOutsideTheArticleSteps_areIgnored()
    {
        // On the pick-list step an article scan does nothing: only init's redraw, and no message.
        FSession->ScanCollo(QStringLiteral("A"));
        QCOMPARE(FScreen->states, QList<quint16>{2});
        QVERIFY(FScreen->messages.isEmpty());
    }

    // "Chiudi" leaves the scan steps at once, asks on the article steps, and takes the detail
    // view back to the mode it came from.
    void chiudi_data()
    {
        QTest::addColumn<quint16>("state");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<quint16>("after");
        // Scan steps close without a question. Article steps ask first. The detail view goes back
        // to the step it was opened from instead of closing.
        QTest::newRow("pick list") << quint16(stWaitPkList) << false << quint16(stChiuso);
        QTest::newRow("carton type") << quint16(stWaitTipoCartone) << false << quint16(stChiuso);
        QTest::newRow("add") << quint16(stWaitAddCollo) << true << quint16(stChiuso);
        QTest::newRow("remove") << quint16(stWaitDelCollo) << true << quint16(stChiuso);
        QTest::newRow("complete") << quint16(stWaitConferma) << true << quint16(stChiuso);
        QTest::newRow("detail from remove") << quint16(stMostraDettCrt) << false << quint16(stWaitDelCollo);
        QTest::newRow("detail from complete") << quint16(stMostraDettCrt) << false << quint16(stWaitConferma);
    }
    void chiudi()
    {
        QFETCH(quint16, state);
        QFETCH(bool, asks);
        QFETCH(quint16, after);
        openCarton();
        // Both the confirmation row and the detail-from-complete row need the picking complete
        // before they move on.
        if (QByteArray(QTest::currentDataTag()) == "detail from complete" || state == stWaitConferma)
            packAllInCarton();
        if (QByteArray(QTest::currentDataTag()) == "detail from remove")
            FSession->WaitDelCollo();
        if (state == stWaitPkList)
            FSession->WaitPkList();
        else if (state == stWaitTipoCartone)
            FSession->WaitTipoCartone();
        else if (state == stWaitDelCollo)
            FSession->WaitDelCollo();
        else if (state == stMostraDettCrt)
            FSession->MostraDettCrt();
        // Checks the step was really reached, so the result below is about Chiudi from that step.
        QCOMPARE(FSession->Status().Current, state);
        FSession->Chiudi();
        if (asks) {
            QCOMPARE(FScreen->questions, QStringList{QStringLiteral("Abbandonare l'operazione corrente?")});
            // Answering no keeps the step. Only a second Chiudi answered yes closes it.
            FScreen->answer(false);
            QCOMPARE(FSession->Status().Current, state);
            FSession->Chiudi();
            FScreen->answer(true);
        } else {
            QVERIFY(FScreen->questions.isEmpty());
        }
        QCOMPARE(FSession->Status().Current, after);
    }

    void delCrt_askedThenCartonTypeStep()
    {
        openCarton();
        // No keeps the carton and add mode. Yes removes it and goes back to the carton-type step
        // with no current model.
        FSession->DelCrt();
        QCOMPARE(FScreen->questions, QStringList{QStringLiteral("Rimuovere dal picking il cartone corrente?")});
        FScreen->answer(false);
        QCOMPARE(FSession->Cartoni().size(), size_t(1));
        QCOMPARE(FSession->Status().Current, quint16(stWaitAddCollo));
        FSession->DelCrt();
        FScreen->answer(true);
        QVERIFY(FSession->Cartoni().empty());
        QCOMPARE(FSession->Status().Current, quint16(stWaitTipoCartone));
        QCOMPARE(FSession->ModelloCorrente(), QString());
    }

    // An answer that names no carton type is refused when it arrives, not by the host at the
    // confirmation with the whole job packed.
    void cartonTypeAnswerWithoutType_refusedAtOnce_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no TipoCartone") << QByteArray(R"({"Status":"1"})");
        QTest::newRow("TipoCartone null") << QByteArray(R"({"Status":"1","TipoCartone":null})");
        // A type object without a barcode counts as no type at all.
        QTest::newRow("TipoCartone without barcode") << QByteArray(R"({"Status":"1","TipoCartone":{"Modello":"M"}})");
    }
    void cartonTypeAnswerWithoutType_refusedAtOnce()
    {
        QFETCH(QByteArray, body);
        FSession->ScanPkList(QStringLiteral("LAV-77"));
        QTRY_COMPARE(FSession->Status().Current, quint16(stWaitTipoCartone));
        FHost->answerJson(tipoPath, body);

        FSession->ScanTipoCartone(QStringLiteral("ct2"));

        QTRY_COMPARE(FScreen->messages,
                     QStringList{QStringLiteral("L'host non ha indicato il tipo del cartone \"ct2\": leggere di nuovo il "
                                                "cartone")});
        // The refusal leaves the carton-type step in place and adds no carton to the picking.
        QCOMPARE(FSession->Status().Current, quint16(stWaitTipoCartone));
        QCOMPARE(FSession->PickingControl().Cartoni().size(), 0);
    }

    // A refused carton type leaves the finished call as the state before; "Annulla" must not
    // go back to the overlay.
    void annullaAfterARefusedCartonType_returnsToTheCarton()
    {
        openCarton();
        FSession->WaitTipoCartone();
        FHost->answerJson(tipoPath, R"({"Status":"0","Messaggio":"Tipo sconosciuto"})");
        FSession->ScanTipoCartone(QStringLiteral("XX"));
        QTRY_COMPARE(FScreen->messages.size(), 1);
        FScreen->answer(true);
        // After the refused carton type, Annulla must take the session back to the open carton's
        // add mode.
        FSession->Annulla();
        QCOMPARE(FSession->Status().Current, quint16(stWaitAddCollo));
    }

private:
    // Leaves the session in add mode with one empty carton of type CT2, after two host requests.
    void openCarton()
    {
        FSession->ScanPkList(QStringLiteral("LAV-77"));
        QTRY_COMPARE(FSession->Status().Current, quint16(stWaitTipoCartone));
        FSession->ScanTipoCartone(QStringLiteral("ct2"));
        QTRY_COMPARE(FSession->Status().Current, quint16(stWaitAddCollo));
    }
    void packAllInCarton()
    {
        // A, A, B is every requested unit, so the last scan moves the session to the confirmation
        // step.
        for (const char *code : {"A", "A", "B"})
            FSession->ScanCollo(QLatin1String(code));
        QCOMPARE(FSession->Status().Current, quint16(stWaitConferma));
    }
    void packAll()
    {
        openCarton();
        packAllInCarton();
    }
    // The confirmation body after packAll: one carton CT2 with the two units of A merged, then the
    // company and user from init's login.
    static QByteArray confirmationBody()
    {
        return R"({"Picking":{"Barcode":"LAV-77","Cartoni":[{"Tipo":{"Barcode":"CT2","Modello":"Scatola 40x30"},)"
               R"("Dettagli":[{"Prodotto":{"Codice":"A","EAN":"800A"},"Quantita":2},)"
               R"({"Prodotto":{"Codice":"B","EAN":"800B"},"Quantita":1}]}]},"UtenteId":7,"Ditta":"D01"})";
    }

    // Held by pointer so that each test gets fresh objects in init and cleanup can destroy them in
    // its own order.
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
    std::unique_ptr<TLabrixECommerceSession> FSession;
    std::unique_ptr<ProvaScreen> FScreen;
};

// A GUI-less main is enough. The event loop that QTRY runs carries the background answers back.
QTEST_GUILESS_MAIN(TestPackingSession)
#include "tst_packingsession.moc"
