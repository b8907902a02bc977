#include "DrivenTerminal.h"
#include "LoopbackHost.h"
#include "SettingsStore.h"
#include "TestHome.h"
#include "WorkJournal.h"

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
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/Prova", R"({"Status":"1"})");
        FHost->answerJson("/user/login", R"({"Status":"1","Messaggio":"","UserId":7,"Ditta":"D01"})");
        FHost->answerJson("/user/lingue", "{}");
        FHost->answerJson("/user/pulsanti", R"({"Status":"1","Regole":""})");
    }
    void cleanup()
    {
        FHost.reset();
        FHome.reset();
    }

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
            DrivenTerminal first(FHome->path(),
                                 QStringList{"scan EditUtente mario", "scan EditPassword segreta", "click Button5Controlli"}
                                     + beforeKill);
            QTRY_COMPARE_WITH_TIMEOUT(journalledItems(first.journalFile()), journalled, slow);
            first.crash();
        }
        QCOMPARE(FHost->requestsTo(finalTarget), 0);

        // The operator's name is there from the last login: the password comes first.
        DrivenTerminal second(FHome->path(), QStringList{"scan EditPassword segreta", "click ButtonSi"} + afterLogin);
        QTRY_COMPARE_WITH_TIMEOUT(FHost->requestsTo(finalTarget), 1, slow);

        QCOMPARE(FHost->lastBodyTo(finalTarget), finalBody);
        QTRY_COMPARE_WITH_TIMEOUT(journalledItems(second.journalFile()), 0, slow);
        QVERIFY(second.running());
    }

private:
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
};

QTEST_GUILESS_MAIN(TestCrashJournal)
#include "tst_crashjournal.moc"
