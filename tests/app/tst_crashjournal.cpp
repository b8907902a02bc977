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

    void palletCheck_killedMidList_isTakenUpAndSentWhole()
    {
        FHost->answerJson("/ControlloColli/ControlloPallet", palletFound);
        FHost->answerJson("/ControlloColli/ControlloPalletCollo", R"({"Status":"1","Messaggio":"ok"})");
        FHost->answerJson("/ControlloColli/ControlloPalletColloFine", R"({"Status":"1","Messaggio":"Pallet completo"})");
        {
            DrivenTerminal first(FHome->path(),
                                 {"scan EditUtente mario", "scan EditPassword segreta", "click Button5Controlli",
                                  "click ButtonVerPallet", "scan EditPallet P1001", "scan EditCollo A",
                                  "scan EditCollo B", "scan EditCollo C"});
            QTRY_COMPARE_WITH_TIMEOUT(journalledItems(first.journalFile()), 3, slow);
            first.crash();
        }
        QCOMPARE(FHost->requestsTo("/ControlloColli/ControlloPalletColloFine"), 0);

        // The operator's name is there from the last login: the password comes first.
        DrivenTerminal second(FHome->path(), {"scan EditPassword segreta", "click ButtonSi", "click ButtonFine"});
        QTRY_COMPARE_WITH_TIMEOUT(FHost->requestsTo("/ControlloColli/ControlloPalletColloFine"), 1, slow);

        QCOMPARE(FHost->lastBodyTo("/ControlloColli/ControlloPalletColloFine"),
                 QByteArray(R"({"Colli":["C","B","A"],"Pallet":"100001","UtenteId":7,"Ditta":"D01"})"));
        QTRY_COMPARE_WITH_TIMEOUT(journalledItems(second.journalFile()), 0, slow);
        QVERIFY(second.running());
    }

private:
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
};

QTEST_GUILESS_MAIN(TestCrashJournal)
#include "tst_crashjournal.moc"
