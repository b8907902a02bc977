#include "AppTesting.h"
#include "DrivenTerminal.h"
#include "WorkJournal.h"

#include <QScopeGuard>
#include <QTest>

namespace {

constexpr int slow = 30000;

const QByteArray palletFound = "{\"Status\":\"1\",\"Messaggio\":\"\",\"Depositante\":\"ROSSI\",\"Pallet\":\"100001\","
                               "\"Posizione\":\"BAIA01\",\"BarcodePallet\":\"P1001\",\"TotaleColliPallet\":12}";

const QByteArray pickList =
    R"({"Status":"1","Picking":{"Barcode":"LAV-77","Cartoni":[{"Tipo":{"Barcode":"CT1","Modello":"Scatola 30x20"},)"
    R"("Dettagli":[{"Prodotto":{"Codice":"A","EAN":"800A"},"Quantita":1},{"Prodotto":{"Codice":"B","EAN":"800B"},"Quantita":1}]}]}})";

using Answers = QList<std::pair<QByteArray, QByteArray>>;

qsizetype journalledItems(const QString &file)
{
    if (file.isEmpty())
        return -1;
    WorkJournal journal(file);
    const QList<JournalEntry> entries = journal.entries(QStringLiteral("mario"), QStringLiteral("D01"));
    return entries.isEmpty() ? 0 : entries.constFirst().items.size();
}

} // namespace

// The terminal killed in the middle of a list it alone holds (a crash, a power loss): the next
// start, once the same operator has logged in, offers the work again, and taken up, its final
// send carries everything scanned before the kill.
class TestCrashJournal : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FTerminal = std::make_unique<HostedTerminal>();
        FHost = &FTerminal->host;
        FHost->answerJson("/user/login", R"({"Status":"1","Messaggio":"","UserId":7,"Ditta":"D01"})");
        FHost->answerJson("/user/lingue", "{}");
        FHost->answerJson("/user/pulsanti", R"({"Status":"1","Regole":""})");
    }
    void cleanup() { FTerminal.reset(); }

    // Each list the terminal alone holds: what the host answers, what the operator does before
    // the kill (logged in, from the main menu), how many items the journal then holds, what the
    // operator does after the next login, and the final send it must lead to.
    void killedMidList_isTakenUpAndSentWhole_data()
    {
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QStringList>("beforeKill");
        QTest::addColumn<int>("journalled");
        QTest::addColumn<QStringList>("afterLogin");
        QTest::addColumn<QByteArray>("finalTarget");
        QTest::addColumn<QByteArray>("finalBody");

        QTest::newRow("pallet check")
            << Answers{{"/ControlloColli/ControlloPallet", palletFound},
                       {"/ControlloColli/ControlloPalletCollo", R"({"Status":"1","Messaggio":"ok"})"},
                       {"/ControlloColli/ControlloPalletColloFine", R"({"Status":"1","Messaggio":"Pallet completo"})"}}
            << QStringList{"click ButtonVerPallet", "scan EditPallet P1001", "scan EditCollo A", "scan EditCollo B",
                           "scan EditCollo C"}
            << 3 << QStringList{"click ButtonFine"} << QByteArray("/ControlloColli/ControlloPalletColloFine")
            << QByteArray(R"({"Colli":["C","B","A"],"Pallet":"100001","UtenteId":7,"Ditta":"D01"})");

        // An article packed, taken out (the remove mode ends with it) and packed again by its
        // EAN: the log replays to the same carton.
        QTest::newRow("packing")
            << Answers{{"/Labrix/E-Commerce/ScanPkList", pickList},
                       {"/Labrix/E-Commerce/ScanTipoCartone",
                        R"({"Status":"1","TipoCartone":{"Barcode":"CT2","Modello":"Scatola 40x30"}})"},
                       {"/Labrix/E-Commerce/Conferma", R"({"Status":"1"})"}}
            << QStringList{"click ButtonLabrixECommmerce", "scan EditBarcode LAV-77", "scan EditBarcode CT2",
                           "scan EditBarcode A", "click ButtonFunc1", "scan EditBarcode A", "scan EditBarcode 800A"}
            << 4 << QStringList{"scan EditBarcode B", "click ButtonFunc2", "click ButtonSi"}
            << QByteArray("/Labrix/E-Commerce/Conferma")
            << QByteArray(R"({"Picking":{"Barcode":"LAV-77","Cartoni":[{"Tipo":{"Barcode":"CT2","Modello":"Scatola 40x30"},)"
                          R"("Dettagli":[{"Prodotto":{"Codice":"A","EAN":"800A"},"Quantita":1},)"
                          R"({"Prodotto":{"Codice":"B","EAN":"800B"},"Quantita":1}]}]},"UtenteId":7,"Ditta":"D01"})");
    }
    void killedMidList_isTakenUpAndSentWhole()
    {
        QFETCH(Answers, answers);
        QFETCH(QStringList, beforeKill);
        QFETCH(int, journalled);
        QFETCH(QStringList, afterLogin);
        QFETCH(QByteArray, finalTarget);
        QFETCH(QByteArray, finalBody);
        for (const auto &[target, body] : answers)
            FHost->answerJson(target, body);
        {
            DrivenTerminal first(FTerminal->home.path(),
                                 QStringList{"scan EditUtente mario", "scan EditPassword segreta", "click Button5Controlli"}
                                     + beforeKill);
            QTRY_COMPARE_WITH_TIMEOUT(journalledItems(first.journalFile()), journalled, slow);
            first.crash();
        }
        QCOMPARE(FHost->requestsTo(finalTarget), 0);

        // The operator's name is there from the last login: the password comes first.
        DrivenTerminal second(FTerminal->home.path(), QStringList{"scan EditPassword segreta", "click ButtonSi"} + afterLogin);
        QTRY_COMPARE_WITH_TIMEOUT(FHost->requestsTo(finalTarget), 1, slow);

        QCOMPARE(FHost->lastBodyTo(finalTarget), finalBody);
        QTRY_COMPARE_WITH_TIMEOUT(journalledItems(second.journalFile()), 0, slow);
        QVERIFY(second.running());
    }

    // The camera scanner's codes waiting for a host that does not answer: taken up, each is sent
    // to print again, exactly as the first run sent the one in flight.
    void cameraCodesWaiting_killed_areTakenUpAndPrinted()
    {
        WriteSetting(QStringLiteral("MorvelWayPrint_Opz_Conf"), QStringLiteral("4"));
        WriteSetting(QStringLiteral("MorvelWayPrint_Server"), QStringLiteral("MW1"));
        WriteSetting(QStringLiteral("MorvelWayPrint_Stampante1"), QStringLiteral("3"));
        WriteSetting(QStringLiteral("MorvelWayPrint_Stampante2"), QStringLiteral("4"));
        LoopbackHost::Answer silent;
        silent.fault = LoopbackHost::Fault::NeverAnswer;
        FHost->answer("/Labrix/Stampa", silent);
        QByteArray firstBody;
        {
            // The demo camera shows CAM100001, then CAM100002, each for a couple of seconds.
            qputenv("WMS_DEMO_CAMERA", "1");
            const auto noCamera = qScopeGuard([] { qunsetenv("WMS_DEMO_CAMERA"); });
            DrivenTerminal first(FTerminal->home.path(), {"scan EditUtente mario", "scan EditPassword segreta",
                                                          "click Button5Controlli", "click ButtonLabrix",
                                                          "click ButtonScan"});
            QTRY_COMPARE_WITH_TIMEOUT(journalledItems(first.journalFile()), 2, slow);
            first.crash();
            QCOMPARE(FHost->requestsTo("/Labrix/Stampa"), 1);
            firstBody = FHost->lastBodyTo("/Labrix/Stampa");
            QVERIFY(firstBody.contains(R"("Barcode":"CAM100001")"));
        }
        FHost->answerJson("/Labrix/Stampa", R"({"Status":"1","Info":null,"ListaUscita":null})");
        FHost->clearRequests();

        // No camera now: what prints is only what the journal held.
        DrivenTerminal second(FTerminal->home.path(), {"scan EditPassword segreta", "click ButtonSi"});
        QTRY_VERIFY_WITH_TIMEOUT(FHost->requestsTo("/Labrix/Stampa") >= 2, slow);

        QList<QByteArray> printed;
        for (const LoopbackHost::Request &request : FHost->requests())
            if (request.target == "/Labrix/Stampa")
                printed.append(request.body);
        QCOMPARE(printed.mid(0, 2),
                 (QList<QByteArray>{firstBody,
                                    QByteArray(firstBody).replace(R"("Barcode":"CAM100001")", R"("Barcode":"CAM100002")")}));
        QTRY_COMPARE_WITH_TIMEOUT(journalledItems(second.journalFile()), 0, slow);
    }

private:
    std::unique_ptr<HostedTerminal> FTerminal;
    LoopbackHost *FHost = nullptr;
};

QTEST_MAIN(TestCrashJournal)
#include "tst_crashjournal.moc"
