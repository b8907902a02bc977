/*
 * Drives the company selection screen against a loopback host. Before each test, init creates a
 * hosted terminal, installs a session for user 7 with company D02, and builds a new form. Each
 * test registers canned answers per target before show(), because showing the form posts the
 * company list request. Tests then touch rows and buttons. They check the recorded requests, the
 * list rows and highlight, the label, the terminal's messages and the current session. cleanup
 * waits until no top-level widget remains, so a dialog left open fails the test that opened it.
 */
#include "AppTesting.h"
#include "Controls.h"
#include "ProvaRequest.h"
#include "Session.h"
#include "TApplication.h"
#include "TSelezionaDittaForm.h"
#include "Touch.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Both targets are used to register answers and are compared with each recorded request's target.
const QByteArray ditteTarget = "/user/ditte";
const QByteArray settaDittaTarget = "/user/settaDitta";
// The session record as the company list request carries it, password in clear.
const QByteArray sessionBody = "{\"UserId\":7,\"Utente\":\"mario\",\"Password\":\"s3gr\\/eta\",\"Ditta\":\"D02\"}";
// D02 sits in the middle, so the session's company highlights row 1 and touchRow(2) picks D03.
const QByteArray threeDitte = R"({"Status":"1","Messaggio":"","Ditte":["D01","D02","D03"]})";

// Keeps the order it is given, so an empty result from selectedItems means nothing is highlighted.
QStringList texts(const QList<QListWidgetItem *> &items)
{
    QStringList out;
    for (const QListWidgetItem *item : items)
        out.append(item->text());
    return out;
}

} // namespace

class TestSelezionaDittaForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The terminal and session exist before the form is built; nobodyLoggedIn clears the
        // session only afterwards.
        FTerminal = std::make_unique<HostedTerminal>();
        SetCurrentSession(std::make_shared<const TSessione>(
            TSessione{7, QStringLiteral("mario"), QStringLiteral("s3gr/eta"), QStringLiteral("D02")}));
        FForm = std::make_unique<TSelezionaDittaForm>();
    }
    void cleanup()
    {
        // Teardown runs in the reverse order of init, form first.
        FForm.reset();
        FTerminal.reset();
        ClearCurrentSession();
        // QTRY polls, so widgets deleted later through the event loop have time to go before the
        // check fails.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void controlsCarryTheirNamesAndTexts()
    {
        FTerminal->host.answerJson(ditteTarget, threeDitte);
        FForm->show();
        // The form has a fixed phone-sized geometry of 376 by 608.
        QCOMPARE(FForm->size(), QSize(376, 608));
        QCOMPARE(FForm->windowTitle(), QStringLiteral("Selezione ditta"));
        QCOMPARE(controlOf<QLabel>(FForm.get(), QStringLiteral("HeaderLabel"))->text(), QStringLiteral("Selezione ditta"));
        QCOMPARE(seleziona()->text(), QStringLiteral("Seleziona"));
        QCOMPARE(esci()->text(), QStringLiteral("Esci"));
        QVERIFY(isTouchable(label()));
        // The label sits above the list, so a smaller y is expected.
        QVERIFY(label()->y() < list()->y());
        for (QPushButton *button : {seleziona(), esci()}) {
            QVERIFY(isTouchable(button));
            // Every button is at least 44 pixels high so it can be touched.
            QVERIFY(button->height() >= 44);
        }
        // Each of the three rows must be exactly 64 pixels high.
        for (int row = 0; row < list()->count(); ++row)
            QCOMPARE(list()->visualItemRect(list()->item(row)).height(), 64);
    }

    // The list comes in the host's order whatever the status; the session's own company is
    // highlighted when the list has it, and the label names the session's company either way.
    void showing_listsCompaniesAndHighlightsSessionCompany_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("listed");
        // An empty string maps to an empty selection at the comparisons below.
        QTest::addColumn<QString>("highlighted"); // empty: none

        QTest::newRow("session's company listed") << threeDitte << QStringList{"D01", "D02", "D03"} << "D02";
        QTest::newRow("session's company not listed")
            << QByteArray(R"({"Status":"1","Ditte":["D03","D01"]})") << QStringList{"D03", "D01"} << QString();
        // Matching is exact: neither lowercase d02 nor D02 with a trailing space counts as the
        // session's company.
        QTest::newRow("only a different case listed")
            << QByteArray(R"({"Status":"1","Ditte":["d02","D02 "]})") << QStringList{"d02", "D02 "} << QString();
        // Status 0 still fills and highlights the list, and no message appears.
        QTest::newRow("refused, list still shown")
            << QByteArray(R"({"Status":"0","Messaggio":"No","Ditte":["D02","D04"]})") << QStringList{"D02", "D04"}
            << "D02";
        // A missing Ditte member, an empty body and JSON null all give an empty list.
        QTest::newRow("no list member") << QByteArray(R"({"Status":"1"})") << QStringList() << QString();
        QTest::newRow("empty answer") << QByteArray() << QStringList() << QString();
        QTest::newRow("null") << QByteArray("null") << QStringList() << QString();
    }
    void showing_listsCompaniesAndHighlightsSessionCompany()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, listed);
        QFETCH(QString, highlighted);
        FTerminal->host.answerJson(ditteTarget, answer);

        FForm->show();

        // Showing the form sends exactly one request.
        QCOMPARE(FTerminal->host.requestCount(), 1);
        const LoopbackHost::Request request = FTerminal->host.requests().constFirst();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, ditteTarget);
        // The whole session goes as JSON, with the slash in the password escaped as \/.
        QCOMPARE(request.body, sessionBody);
        QCOMPARE(rows(), listed);
        QCOMPARE(texts(list()->selectedItems()), highlighted.isEmpty() ? QStringList() : QStringList{highlighted});
        QCOMPARE(label()->text(), QStringLiteral("Ditta selezionata: D02"));
        QCOMPARE(FForm->focusWidget(), list());
        // Focus alone highlights nothing.
        FForm->activateWindow();
        // Activation is asynchronous, so focus is polled rather than checked once.
        QTRY_VERIFY(list()->hasFocus());
        QCOMPARE(texts(list()->selectedItems()), highlighted.isEmpty() ? QStringList() : QStringList{highlighted});
        // No row of the table, the refused one included, shows a message.
        QVERIFY(FTerminal->messages.texts().isEmpty());
    }

    void touchingCompany_namesItInLabel()
    {
        FTerminal->host.answerJson(ditteTarget, threeDitte);
        FForm->show();

        // Row 2 is D03 in threeDitte.
        touchRow(2);

        QCOMPARE(texts(list()->selectedItems()), QStringList{"D03"});
        QCOMPARE(label()->text(), QStringLiteral("Ditta selezionata: D03"));
        // Touching only changes the label and highlight; no request is sent and the session keeps
        // D02.
        QCOMPARE(FTerminal->host.requestCount(), 1);
        QCOMPARE(CurrentSession()->FDitta, QStringLiteral("D02"));
    }

    void acceptedChange_newCompanyForEveryLaterRequest()
    {
        FTerminal->host.answerJson(ditteTarget, threeDitte);
        FTerminal->host.answerJson(settaDittaTarget, R"({"Status":"1","Messaggio":""})");
        FForm->show();
        touchRow(2);

        TOUCH(seleziona());

        QCOMPARE(FTerminal->host.requestCount(), 2);
        QCOMPARE(FTerminal->host.requests().at(1).target, settaDittaTarget);
        // The change request carries only the user id and the chosen company, not the password.
        QCOMPARE(FTerminal->host.requests().at(1).body, QByteArray(R"({"UtenteId":7,"Ditta":"D03"})"));
        QCOMPARE(FTerminal->messages.texts(), QStringList{QStringLiteral("Ditta selezionata correttamente")});
        // The session now has company D03, and the user fields are kept unchanged.
        const std::shared_ptr<const TSessione> session = CurrentSession();
        QCOMPARE(session->FUserId, 7);
        QCOMPARE(session->FUtente, QStringLiteral("mario"));
        QCOMPARE(session->FPassword, QStringLiteral("s3gr/eta"));
        QCOMPARE(session->FDitta, QStringLiteral("D03"));
        // A successful change hides the form.
        QVERIFY(!FForm->isVisible());

        SendProva(QStringLiteral("P1"));
        // A later request from another module picks up D03 from the current session.
        QCOMPARE(FTerminal->host.requests().constLast().body, QByteArray(R"({"Codice":"P1","UtenteId":7,"Ditta":"D03"})"));
    }

    // The host's Messaggio is not shown; the operator may pick another company.
    void refusedChange_showsErroreAndKeepsSession_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // A refusal, an empty body and JSON null all count as failure and show only Errore.
        QTest::newRow("refused") << QByteArray(R"({"Status":"0","Messaggio":"Ditta non abilitata"})");
        QTest::newRow("empty answer") << QByteArray();
        QTest::newRow("null") << QByteArray("null");
    }
    void refusedChange_showsErroreAndKeepsSession()
    {
        QFETCH(QByteArray, answer);
        FTerminal->host.answerJson(ditteTarget, threeDitte);
        FTerminal->host.answerJson(settaDittaTarget, answer);
        const std::shared_ptr<const TSessione> before = CurrentSession();
        FForm->show();
        touchRow(0);

        TOUCH(seleziona());

        QCOMPARE(FTerminal->host.requestCount(), 2);
        QCOMPARE(FTerminal->host.requests().at(1).body, QByteArray(R"({"UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(FTerminal->messages.texts(), QStringList{QStringLiteral("Errore")});
        // Pointer equality: the very same session object is still current, not a copy.
        QCOMPARE(CurrentSession(), before);
        QCOMPARE(CurrentSession()->FDitta, QStringLiteral("D02"));
        QVERIFY(FForm->isVisible());
        // The form stays open with the operator's choice, so another company can be tried.
        QCOMPARE(label()->text(), QStringLiteral("Ditta selezionata: D01"));
        QCOMPARE(texts(list()->selectedItems()), QStringList{"D01"});
    }

    void selezionaWithNothingHighlighted_sendsNothing()
    {
        // D02 is absent, so nothing is highlighted when Seleziona is touched.
        FTerminal->host.answerJson(ditteTarget, R"({"Status":"1","Ditte":["D01","D03"]})");
        FForm->show();

        TOUCH(seleziona());

        QCOMPARE(FTerminal->host.requestCount(), 1);
        QVERIFY(FTerminal->messages.texts().isEmpty());
        QVERIFY(FForm->isVisible());
        QCOMPARE(CurrentSession()->FDitta, QStringLiteral("D02"));
    }

    void nobodyLoggedIn_sendsNothing()
    {
        // The session is cleared after the form is built but before it is shown.
        ClearCurrentSession();
        FForm->show();
        TOUCH(seleziona());

        // With no session, not even the company list is requested, and the label ends after the
        // colon.
        QCOMPARE(FTerminal->host.requestCount(), 0);
        QCOMPARE(list()->count(), 0);
        QCOMPARE(label()->text(), QStringLiteral("Ditta selezionata: "));
        QVERIFY(FTerminal->messages.texts().isEmpty());
        QVERIFY(!CurrentSession());
    }

    void esci_closesWithoutChange()
    {
        FTerminal->host.answerJson(ditteTarget, threeDitte);
        FForm->show();
        touchRow(0);

        // Esci hides the form without a request, even with a row touched.
        TOUCH(esci());

        QVERIFY(!FForm->isVisible());
        QCOMPARE(FTerminal->host.requestCount(), 1);
        QCOMPARE(CurrentSession()->FDitta, QStringLiteral("D02"));
    }

    // The host cannot be reached: the application's error dialog says why; the screen stays
    // as it was and the session keeps its company.
    void hostUnreachable_errorDialogAndNothingChanges_data()
    {
        QTest::addColumn<QByteArray>("failing");
        QTest::newRow("company list") << ditteTarget;
        QTest::newRow("company change") << settaDittaTarget;
    }
    void hostUnreachable_errorDialogAndNothingChanges()
    {
        QFETCH(QByteArray, failing);
        FTerminal->host.answerJson(ditteTarget, threeDitte);
        LoopbackHost::Answer failure;
        failure.status = 503;
        failure.body = "Service Unavailable";
        // Only the target under test fails; the other keeps its normal answer.
        FTerminal->host.answer(failing, failure);

        FForm->show();
        // A failure of the change request needs a touched row and Seleziona to be reached at all.
        if (failing == settaDittaTarget) {
            touchRow(0);
            TOUCH(seleziona());
        }

        // The error dialog may appear after an event loop pass, so it is polled.
        QTRY_VERIFY(visibleErrorDialog());
        QVERIFY(FForm->isVisible());
        QCOMPARE(CurrentSession()->FDitta, QStringLiteral("D02"));
        QVERIFY(FTerminal->messages.texts().isEmpty());
        if (failing == settaDittaTarget)
            QCOMPARE(label()->text(), QStringLiteral("Ditta selezionata: D01"));
        // Closing the dialog lets cleanup's check for no top-level widgets pass.
        visibleErrorDialog()->close();
    }

private:
    // Returns the item texts in display order, as the host sent them.
    QStringList rows() const
    {
        QStringList out;
        for (int row = 0; row < list()->count(); ++row)
            out.append(list()->item(row)->text());
        return out;
    }
    void touchRow(int row)
    {
        QListWidget *companies = list();
        // visualItemRect gives viewport coordinates, so the centre is mapped into form coordinates
        // before the touch.
        const QRect rect = companies->visualItemRect(companies->item(row));
        touchAt(FForm.get(), companies->viewport()->mapTo(FForm.get(), rect.center()));
    }
    // Controls are found by object name, so renaming one in the form breaks these helpers.
    QLabel *label() const { return controlOf<QLabel>(FForm.get(), QStringLiteral("LabelDittaCorrente")); }
    QListWidget *list() const { return controlOf<QListWidget>(FForm.get(), QStringLiteral("ListBoxDitte")); }
    QPushButton *seleziona() const { return controlOf<QPushButton>(FForm.get(), QStringLiteral("ButtonSeleziona")); }
    QPushButton *esci() const { return controlOf<QPushButton>(FForm.get(), QStringLiteral("ButtonChiudi")); }

    std::unique_ptr<HostedTerminal> FTerminal;
    std::unique_ptr<TSelezionaDittaForm> FForm;
};

int main(int argc, char *argv[])
{
    // The application's own object: its top-level handler shows what no screen caught.
    TApplication app(argc, argv);
    TestSelezionaDittaForm test;
    // qExec runs the private slots in declaration order, calling init before each and cleanup
    // after each.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_selezionadittaform.moc"
