/*
 * Tests the diagnostics form against a loopback host, a support log written under the terminal's
 * home folder and the real window system. Each test gets a fresh terminal, log and form, shown and
 * active. Tests drive the form by key clicks to the focus window, by touches on its buttons and
 * through a scan-feedback probe. Cleanup fails any test that leaves the settings text different
 * from what it held after setup.
 */
#include "AppTesting.h"
#include "HandHeld.h"
#include "ScanFeedback.h"
#include "SettingsStore.h"
#include "SupportLog.h"
#include "TDiagnosticaForm.h"
#include "Touch.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// Keys as a keyboard-wedge scanner types them: one after the other, as fast as the window
// system takes them, to whatever window has the keyboard.
void scannerTypes(const QString &code, const QList<Qt::Key> &suffix)
{
    // Keys go to the focus window rather than to the form, so whichever widget holds the keyboard
    // gets them, as with a real scanner.
    for (const QChar c : code)
        QTest::keyClick(QGuiApplication::focusWindow(), c.toLatin1());
    for (const Qt::Key key : suffix)
        QTest::keyClick(QGuiApplication::focusWindow(), key);
}

} // namespace

// The diagnostics a deployer opens from the drawer: the scanner test, the round trips to the
// host with their exchanges in the support log, the scan's feedback; none of it changes a setting.
class TestDiagnosticaForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new host per test keeps its request counts at zero, which roundTrips_measuredAndListed
        // compares against RoundTrips.
        FTerminal = std::make_unique<HostedTerminal>();
        FTerminal->host.answerJson("/user/lingue", "{}");
        // With the setting at 0, the advice for a code without Enter ends in "impostato: 0".
        WriteSetting(QStringLiteral("TerminaleNoCR"), QStringLiteral("0"));
        FLog = std::make_shared<SupportLog>(FTerminal->home.path() + QStringLiteral("/log"));
        // Installed before the form is built, since the form is handed the same log; cleanup
        // uninstalls it by passing nullptr.
        InstallSupportLog(FLog);
        FForm = std::make_unique<TDiagnosticaForm>(nullptr, FLog);
        FForm->show();
        FForm->activateWindow();
        // The key clicks reach the form only if its window is the active one.
        QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
        // Taken after setup's own writes, so cleanup compares against the state each test starts
        // from.
        FSettings = FTerminal->home.settingsText();
    }
    void cleanup()
    {
        // Whatever the test did, the settings are as they were.
        QCOMPARE(FTerminal->home.settingsText(), FSettings);
        // Released in the reverse order of setup: the form before the log it writes to, and the
        // terminal last.
        FForm.reset();
        InstallSupportLog(nullptr);
        FLog.reset();
        FTerminal.reset();
        // Polled, because widgets may go away only once deferred deletions run.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void scannerTest_showsKeysAndSaysWhetherNoCrIsNeeded_data()
    {
        QTest::addColumn<QList<Qt::Key>>("suffix");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("advice");
        const QString notNeeded = QStringLiteral("TerminaleNoCR non serve");
        const QString needed = QStringLiteral("serve TerminaleNoCR (va messo a 1; impostato: 0)");
        // Only a trailing Return counts as the scanner sending Enter; a Tab or nothing at all
        // means TerminaleNoCR is needed.
        QTest::newRow("Enter") << QList<Qt::Key>{Qt::Key_Return} << QStringLiteral("ABC123[CR]") << notNeeded;
        QTest::newRow("no Enter") << QList<Qt::Key>{} << QStringLiteral("ABC123") << needed;
        QTest::newRow("Tab") << QList<Qt::Key>{Qt::Key_Tab} << QStringLiteral("ABC123[Tab]") << needed;
    }
    void scannerTest_showsKeysAndSaysWhetherNoCrIsNeeded()
    {
        QFETCH(QList<Qt::Key>, suffix);
        QFETCH(QString, shown);
        QFETCH(QString, advice);
        // A code before, to show each code starts afresh.
        scannerTypes(QStringLiteral("OLD1"), {Qt::Key_Return});
        // Waiting for the first code's advice keeps it from being mistaken for the second code's.
        QTRY_VERIFY(label("LabelScannerConsiglio")->text().contains(QStringLiteral("non serve")));

        const QString code = QStringLiteral("ABC123");
        scannerTypes(code, suffix);

        QCOMPARE(FForm->findChild<QLineEdit *>(QStringLiteral("EditScannerTasti"))->text(), shown);
        QTRY_VERIFY2(label("LabelScannerConsiglio")->text().contains(advice),
                     qPrintable(label("LabelScannerConsiglio")->text()));
        // The count is the code's characters plus the suffix keys: "ABC123" with Return gives "7
        // tasti in", with no suffix "6 tasti in".
        QVERIFY2(label("LabelScannerTempi")->text().startsWith(QStringLiteral("%1 tasti in ").arg(code.size() + suffix.size())),
                 qPrintable(label("LabelScannerTempi")->text()));
    }

    // On the hand-held the screen scrolls: whoever presses the trigger sees what came, wherever
    // the screen was scrolled to.
    void scannerTest_scrolledAway_comesIntoSight()
    {
        FForm->resize(HandHeld::Screen);
        auto *scroll = FForm->findChild<QScrollArea *>(QStringLiteral("ScrollDiagnostica"));
        // At the hand-held size the content must be taller than the view, or there is nothing to
        // scroll away from.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        auto *keys = FForm->findChild<QLineEdit *>(QStringLiteral("EditScannerTasti"));
        // The keys edit must be out of sight before scanning, or the test would prove nothing.
        QTRY_VERIFY(keys->visibleRegion().isEmpty());

        scannerTypes(QStringLiteral("P1001"), {Qt::Key_Return});

        QTRY_VERIFY(!keys->visibleRegion().isEmpty());
        QCOMPARE(keys->text(), QStringLiteral("P1001[CR]"));
    }

    void roundTrips_measuredAndListed()
    {
        TOUCH(button("ButtonProvaHost"));
        QTRY_VERIFY2(label("LabelTempi")->text().startsWith(QStringLiteral("10 richieste: mediana ")),
                     qPrintable(label("LabelTempi")->text()));
        QVERIFY(button("ButtonProvaHost")->isEnabled());
        QCOMPARE(label("LabelCertificato")->text(), QStringLiteral("Certificato: nessuno (indirizzo http)"));
        // Nobody's texts: a request that asks the host for nothing it must look up.
        QCOMPARE(FTerminal->host.requestsTo("/user/lingue"), TDiagnosticaForm::RoundTrips);
        // The user id is 0 and the company empty, so the host has nobody to look up.
        QCOMPARE(FTerminal->host.lastBodyTo("/user/lingue"), QByteArray(R"({"Progetto":532,"Situazione":1,"UtenteId":0,"Ditta":""})"));
        // The exchanges are in the list and in the log's end.
        FLog->flush();
        // Further down the screen: scrolled to, as a finger would.
        FForm->findChild<QScrollArea *>(QStringLiteral("ScrollDiagnostica"))->ensureWidgetVisible(button("ButtonAggiorna"));
        // Refreshing reloads the exchanges list and the log's tail after the flush above.
        TOUCH(button("ButtonAggiorna"));
        const QString exchanges = FForm->findChild<QPlainTextEdit *>(QStringLiteral("MemoScambi"))->toPlainText();
        QCOMPARE(exchanges.count(QStringLiteral("user/lingue")), TDiagnosticaForm::RoundTrips);
        QVERIFY(exchanges.contains(QStringLiteral("HTTP 200")));
        const QString tail = FForm->findChild<QPlainTextEdit *>(QStringLiteral("MemoRegistro"))->toPlainText();
        // Each round trip leaves one log line with the path and status between pipes.
        QCOMPARE(tail.count(QStringLiteral("| user/lingue | HTTP 200 |")), TDiagnosticaForm::RoundTrips);
    }

    void roundTrips_hostRefuses_saysWhy()
    {
        // Nothing listens on port 1 of the loopback address, so every request is refused at once.
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://127.0.0.1:1"));
        // Taken again because this test changes a setting on purpose.
        FSettings = FTerminal->home.settingsText();
        TOUCH(button("ButtonProvaHost"));
        QTRY_VERIFY2(label("LabelTempi")->text().contains(QStringLiteral("connessione rifiutata")),
                     qPrintable(label("LabelTempi")->text()));
        // The button is enabled again after a failed run as well as after a good one.
        QVERIFY(button("ButtonProvaHost")->isEnabled());
    }

    void feedbackButtons_giveTheScansOwnFeedback_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<ScanOutcome>("outcome");
        QTest::newRow("accepted") << QStringLiteral("ButtonProvaAccettata") << ScanOutcome::Accepted;
        QTest::newRow("refused") << QStringLiteral("ButtonProvaRifiutata") << ScanOutcome::Refused;
        QTest::newRow("failed") << QStringLiteral("ButtonProvaErrore") << ScanOutcome::Failed;
    }
    void feedbackButtons_giveTheScansOwnFeedback()
    {
        QFETCH(QString, buttonName);
        QFETCH(ScanOutcome, outcome);
        QList<ScanFeedbackGiven> given;
        // The feedback must arrive within click(): the probe is put back right after it, before
        // the comparisons, so a failing test leaves the previous probe in place.
        const ScanFeedbackProbe before = SetScanFeedbackProbe([&](const ScanFeedbackGiven &g) { given.append(g); });
        auto *b = button(qPrintable(buttonName));
        b->click();
        SetScanFeedbackProbe(before);
        QCOMPARE(given.size(), 1);
        QCOMPARE(given.first().outcome, outcome);
        // The flash lands on the keys edit, where the scan's result is shown.
        QCOMPARE(given.first().flashed, FForm->findChild<QLineEdit *>(QStringLiteral("EditScannerTasti")));
        // The keyboard stays in the scanner test.
        QCOMPARE(QApplication::focusWidget(), FForm->findChild<QWidget *>(QStringLiteral("ScannerTest")));
    }

private:
    // Looks up anything under the form by object name, however deeply nested.
    QLabel *label(const char *name) const { return FForm->findChild<QLabel *>(QLatin1String(name)); }
    QPushButton *button(const char *name) const { return FForm->findChild<QPushButton *>(QLatin1String(name)); }

    std::unique_ptr<HostedTerminal> FTerminal;
    std::shared_ptr<SupportLog> FLog;
    std::unique_ptr<TDiagnosticaForm> FForm;
    QByteArray FSettings;
};

// Because QtWidgets is included, QTEST_MAIN builds a QApplication, which the form needs.
QTEST_MAIN(TestDiagnosticaForm)
#include "tst_diagnosticaform.moc"
