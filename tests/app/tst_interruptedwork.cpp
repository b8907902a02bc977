/*
 * Tests InterruptedWork, which on offerNext asks, in a TTermInfoForm question, whether to resume
 * work a journal holds for the logged-in operator and company. Each test runs inside a
 * HostedTerminal, fills TerminalJournal with begin calls keyed by palletCheckOf and logs in. It
 * then calls offerNext and checks the open questions and the entries left. cleanup ends the
 * session and waits until every window is closed.
 */
#include "AppTesting.h"
#include "InterruptedWork.h"
#include "OpenDialogs.h"
#include "Session.h"
#include "TControlloPalletMainForm.h"
#include "TTermInfoForm.h"
#include "TestSession.h"
#include "WorkJournal.h"

#include <QLabel>
#include <QTest>

namespace {

// A pallet-check header in which only the barcode varies; the question quotes that barcode back as
// the pallet.
QByteArray palletHeader(const char *barcode)
{
    return QByteArray(R"({"Status":"1","Messaggio":"","Depositante":"ROSSI","Pallet":"100001","Posizione":"BAIA01",)")
           + R"("BarcodePallet":")" + barcode + R"(","TotaleColliPallet":12})";
}

// The key joins operator, company and the pallet-check kind of work; entries(operator, company)
// finds them again.
JournalKey palletCheckOf(const char *utente, const char *ditta)
{
    return {QLatin1String(utente), QLatin1String(ditta), TControlloPalletMainForm::lavoro};
}

} // namespace

// After a login or a change of company the menu offers the work an interrupted run left for
// that operator in that company, and no one else's.
class TestInterruptedWork : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void offer_namesOnlyTheOperatorsWorkInTheCompany_declinedClearsIt_data()
    {
        QTest::addColumn<QString>("ditta");
        QTest::addColumn<QString>("pallet");
        QTest::newRow("D01") << QStringLiteral("D01") << QStringLiteral("P1001");
        QTest::newRow("D02") << QStringLiteral("D02") << QStringLiteral("P2002");
    }
    void offer_namesOnlyTheOperatorsWorkInTheCompany_declinedClearsIt()
    {
        QFETCH(QString, ditta);
        QFETCH(QString, pallet);
        HostedTerminal terminal;
        WorkJournal &journal = TerminalJournal();
        // Two entries for the same operator in different companies and one for another operator in
        // D01: only the entry of the logged-in company may be offered.
        QVERIFY(journal.begin(palletCheckOf("mario", "D01"), palletHeader("P1001"), {{"A", 0}, {"B", 0}}));
        QVERIFY(journal.begin(palletCheckOf("mario", "D02"), palletHeader("P2002"), {{"C", 0}}));
        QVERIFY(journal.begin(palletCheckOf("luigi", "D01"), palletHeader("P3003"), {{"D", 0}}));
        QWidget menu;
        InterruptedWork offer(&menu);
        LogInForTest(ditta);

        offer.offerNext();

        const QList<TTermInfoForm *> asked = openDialogs<TTermInfoForm>();
        QCOMPARE(asked.size(), 1);
        // Colli counts the items given to begin: two for D01 ("A", "B") and one for D02 ("C").
        const qsizetype colli = ditta == u"D01" ? 2 : 1;
        QCOMPARE(asked.constFirst()->LabelInfo()->text(),
                 QStringLiteral("Lavoro interrotto e non inviato: Controllo pallet %1, %2 colli letti. Riprenderlo?")
                     .arg(pallet)
                     .arg(colli));
        // Declining clears only the offered entry; the entry for the other company and the other
        // operator's entry must still be there.
        QTest::mouseClick(buttonOf(asked.constFirst(), "ButtonNo"), Qt::LeftButton);

        QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());
        QVERIFY(journal.entries(QStringLiteral("mario"), ditta).isEmpty());
        const QString other = ditta == u"D01" ? QStringLiteral("D02") : QStringLiteral("D01");
        QCOMPARE(journal.entries(QStringLiteral("mario"), other).size(), 1);
        QCOMPARE(journal.entries(QStringLiteral("luigi"), QStringLiteral("D01")).size(), 1);
    }

    // Work the operator starts after logging in is not offered back to them in the same login.
    void workBegunAfterLogin_isNotOffered()
    {
        HostedTerminal terminal;
        QWidget menu;
        InterruptedWork offer(&menu);
        LogInForTest(QStringLiteral("D01"));
        // The entry is begun after the login, so offerNext must skip it and leave it in the
        // journal.
        QVERIFY(TerminalJournal().begin(palletCheckOf("mario", "D01"), palletHeader("P1001"), {{"A", 0}}));

        offer.offerNext();

        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        QCOMPARE(TerminalJournal().entries(QStringLiteral("mario"), QStringLiteral("D01")).size(), 1);
    }
};

QTEST_MAIN(TestInterruptedWork)
#include "tst_interruptedwork.moc"
