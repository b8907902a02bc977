/*
 * Drives the package-check screen against a loopback HTTP host that returns canned JSON for each
 * path, then checks what the screen posted and what its labels, edit and dialogs show. init writes
 * the Url setting to point at the host and registers default answers before logging in and
 * building the form, so the request the form sends on opening already reaches the host. Tests
 * replace an answer with answerJson just before the scan that should receive it. cleanup deletes
 * the form, tears the fakes down in reverse order of creation, and waits until no top-level widget
 * is left.
 */
#include "ErrorDialogs.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "Scanner.h"
#include "SettingsStore.h"
#include "TControlloColliMainForm.h"
#include "TTermInfoForm.h"
#include "TerminalError.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

namespace {

// Default answer for a package check: Status "1" with a message and a value for each data field,
// so a scan fills all seven data labels below.
const QByteArray packageFound =
    "{\"Status\":\"1\",\"Messaggio\":\"Collo presente\",\"Depositante\":\"ROSSI\",\"Pallet\":\"P1001\","
    "\"Ubicazione\":\"BAIA01\",\"DataDocIn\":\"2025-10-01\",\"NumDocIn\":\"DDT 12\",\"ProdottoCollo\":\"SCARPE 42\","
    "\"Destinatario\":\"D0042\",\"DestinatarioRagSoc\":\"Negozio Centro srl\"}";

// Object names of the seven data labels, which tests loop over to show none still holds text;
// LabelEsito is not here because failures still write their message into it.
const char *const dataLabels[] = {"LabelDepositante", "LabelPallet",   "LabelUbicazione",  "LabelDataDocIn",
                                  "LabelNumDocIn",    "LabelProdCollo", "LabelDestinatario"};

} // namespace

// The operator scans a package and reads what the host knows of it; each scan replaces the
// whole display.
class TestControlloColli : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FHost = std::make_unique<LoopbackHost>();
        // Written before the form is built, so the requests the form sends go to this loopback
        // host.
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/user/lingue", "{}");
        // Default answer for the package path; tests that need another answer overwrite it before
        // scanning.
        FHost->answerJson("/ControlloColli/ControlloCollo", packageFound);
        LogInForTest(QStringLiteral("D01"));
        // Created without a parent, so it is a top-level window that cleanup has to delete; the
        // QPointer becomes null if the form deletes itself on close.
        FScreen = new TControlloColliMainForm(nullptr);
        FScreen->show();
        // Making the form the active window lets the focus checks on the scan edit pass under the
        // test runner.
        QApplication::setActiveWindow(FScreen);
    }
    void cleanup()
    {
        // When a test has already closed the form, the QPointer is null and deleting it does
        // nothing.
        delete FScreen.data();
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        // QTRY_VERIFY polls, giving windows that close through deferred deletion time to go; a
        // window still open here fails this test rather than the next one.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void openedOnItsOnlyStep()
    {
        QCOMPARE(FScreen->windowTitle(), QStringLiteral("Controllo colli"));
        // A single page in the stack: this screen has no step before the package scan.
        QCOMPARE(FScreen->findChild<QStackedWidget *>()->count(), 1);
        QCOMPARE(text("LabelTitolo"), QStringLiteral("Selezionare un collo da verificare"));
        QCOMPARE(QApplication::focusWidget(), edit());
        // The first recorded request is the one sent when the form opens; its body is compared
        // byte for byte, including field order.
        QCOMPARE(FHost->requests().constFirst().body,
                 QByteArray("{\"Progetto\":532,\"Situazione\":17,\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        for (const char *label : dataLabels)
            QCOMPARE(text(label), QString());
    }

    void packageFound_showsItsData()
    {
        // The spaces around the code are kept in the posted body below, showing the scan is sent
        // untrimmed.
        ScanInto(edit(), QStringLiteral(" c-0001 "));

        QCOMPARE(FHost->requests().constLast().target, QByteArray("/ControlloColli/ControlloCollo"));
        QCOMPARE(FHost->requests().constLast().body,
                 QByteArray("{\"Collo\":\" c-0001 \",\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        QCOMPARE(text("LabelEsito"), QStringLiteral("Collo presente"));
        QCOMPARE(text("LabelDepositante"), QStringLiteral("Depositante: ROSSI"));
        QCOMPARE(text("LabelPallet"), QStringLiteral("Pallet: P1001"));
        QCOMPARE(text("LabelUbicazione"), QStringLiteral("Ubicazione: BAIA01"));
        QCOMPARE(text("LabelDataDocIn"), QStringLiteral("Data doc in: 2025-10-01"));
        QCOMPARE(text("LabelNumDocIn"), QStringLiteral("Numero doc in: DDT 12"));
        QCOMPARE(text("LabelProdCollo"), QStringLiteral("Prodotto collo: SCARPE 42"));
        // the consignee's name on a line of its own
        QCOMPARE(text("LabelDestinatario"), QStringLiteral("Destinatario: D0042\nNegozio Centro srl"));
        // After a found package the edit is emptied and keeps focus for the next scan, and no info
        // dialog is raised.
        QCOMPARE(edit()->text(), QString());
        QCOMPARE(QApplication::focusWidget(), edit());
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    void successWithoutMessage_leavesTheResultEmpty()
    {
        // A success without Messaggio: the result label is empty rather than showing some other
        // text, while the fields that are present still appear.
        FHost->answerJson("/ControlloColli/ControlloCollo", "{\"Status\":\"1\",\"Depositante\":\"ROSSI\"}");
        ScanInto(edit(), QStringLiteral("C1"));
        QCOMPARE(text("LabelEsito"), QString());
        QCOMPARE(text("LabelDepositante"), QStringLiteral("Depositante: ROSSI"));
    }

    // A refusal and a missing answer: the same text in the dialog and the result, no data.
    void failedCheck_showsWhyAndNoData_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refusal") << QByteArray("{\"Status\":\"0\",\"Messaggio\":\"Collo sconosciuto\",\"Pallet\":\"X\"}")
                                 << "Collo sconosciuto";
        // An empty body and a JSON null both count as no answer and show the same fixed text.
        QTest::newRow("empty body") << QByteArray() << "Nessuna risposta dal server: ripetere la lettura.";
        QTest::newRow("null") << QByteArray("null") << "Nessuna risposta dal server: ripetere la lettura.";
    }
    void failedCheck_showsWhyAndNoData()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        // A first successful scan fills the labels, so the checks below show that the failure
        // clears them rather than that they were never set.
        ScanInto(edit(), QStringLiteral("C1"));
        // Replaced only after the first scan, so just the second scan gets this answer.
        FHost->answerJson("/ControlloColli/ControlloCollo", body);

        ScanInto(edit(), QStringLiteral("C2"));

        // Exactly one info dialog: the failure is reported once, and its text matches the result
        // label.
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), shown);
        QCOMPARE(text("LabelEsito"), shown);
        for (const char *label : dataLabels)
            QCOMPARE(text(label), QString());
        QCOMPARE(edit()->text(), QString());
    }

    // The previous package's data are gone before the host is asked; the scan stays for another try.
    void transportFailure_raisesWithTheLabelsAlreadyEmpty()
    {
        ScanInto(edit(), QStringLiteral("C1"));
        // HTTP 500 with an HTML body stands for a transport failure rather than a JSON answer.
        FHost->answer("/ControlloColli/ControlloCollo", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        // Typing and Return are sent as separate steps here rather than through ScanInto, so the
        // edit's text can be checked once the error dialog is closed.
        QTest::keyClicks(edit(), QStringLiteral("C2"));

        QTest::keyClick(edit(), Qt::Key_Return);

        QVERIFY(visibleErrorDialog());
        // If the status is missing, QVERIFY2 prints the dialog's whole text.
        QVERIFY2(visibleErrorDialog()->text().contains(QStringLiteral("HTTP 500")), qPrintable(visibleErrorDialog()->text()));
        visibleErrorDialog()->close();

        // The typed scan stays in the edit for another try.
        QCOMPARE(edit()->text(), QStringLiteral("C2"));
        QCOMPARE(text("LabelEsito"), QString());
        for (const char *label : dataLabels)
            QCOMPARE(text(label), QString());
    }

    void chiudi_closesWithoutAQuestion()
    {
        ScanInto(edit(), QStringLiteral("C1"));
        // Only a direct child named ButtonChiudi is matched, not a button of the same name deeper
        // in the form.
        QTest::mouseClick(FScreen->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"), Qt::FindDirectChildrenOnly),
                          Qt::LeftButton);
        // Waits for the form to be destroyed, which nulls the QPointer.
        QTRY_VERIFY(!FScreen);
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

private:
    QLineEdit *edit() const { return FScreen->findChild<QLineEdit *>(QStringLiteral("EditCollo")); }
    // Finds a QLabel by object name and reads it; the name must exist on the form.
    QString text(const char *name) const { return FScreen->findChild<QLabel *>(QLatin1String(name))->text(); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    // A QPointer so tests can see when the form has deleted itself.
    QPointer<TControlloColliMainForm> FScreen;
};

// QTEST_MAIN supplies a main that creates the QApplication the widgets need; the moc include
// builds this class's Q_OBJECT code inside this file.
QTEST_MAIN(TestControlloColli)
#include "tst_controllocolli.moc"
