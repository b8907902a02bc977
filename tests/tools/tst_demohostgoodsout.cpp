/*
 * Runs the carton-out screen in print mode against a demo host process, then reads the host's log
 * to see which labels were printed and where. Each test gets its own host and temporary database;
 * login happens inside openListInPrintMode rather than in init. That helper opens pick list SL42
 * and walks pages 0 to 2 of the TabControlUscitaColli stacked widget. Cartons are then scanned,
 * and the print configuration setting is switched between scans. Stopping the host returns its log
 * for the final checks.
 */
#include "DemoHostProcess.h"
#include "HttpClient.h"
#include "Json.h"
#include "AppMessages.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "Scanner.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TTermInfoForm.h"
#include "TUscitaCartoniMainForm.h"
#include "TestHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// A pick list in print mode against the real demo host process: each carton goes out and its
// label lands in the host's print log with the target of the chosen print configuration.
class TestDemoHostGoodsOut : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FDir = std::make_unique<QTemporaryDir>();
        // init does not log in; each test logs in through openListInPrintMode.
        startHost();
    }
    void cleanup()
    {
        // Deleting through a null QPointer does nothing, so this also covers a screen that has
        // already gone.
        delete FScreen.data();
        ClearCurrentSession();
        FHost.reset();
        FDir.reset();
        FMessages.reset();
        FHome.reset();
        // Polls until every top-level window, dialogs included, has been destroyed.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void printMode_cartonsOutWithTheirLabels()
    {
        openListInPrintMode();
        // A failed check inside the helper only returns from the helper, so the test checks for
        // failure and stops here.
        if (QTest::currentTestFailed())
            return;

        ScanInto(edit(2, "EditCartone"), QStringLiteral("SL42-01"));
        ScanInto(edit(2, "EditCartone"), QStringLiteral("SL42-02"));
        // Two cartons scanned under the configuration in force, both counted.
        QCOMPARE(buttonOf(FScreen, "ButtonContatore")->text(), QStringLiteral("2"));
        QCOMPARE(text(2, "LabelCartoni"), QStringLiteral("Tot cartoni sparati: 2 su 6\ndella lista: SL42"));
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());

        // Configuration 2 prints for no user: the print server refuses, the carton is not counted.
        WriteSetting(QStringLiteral("MorvelWayPrint_Opz_Conf"), QStringLiteral("2"));
        // The counter stays at 2, and one dialog carries the print server's refusal.
        ScanInto(edit(2, "EditCartone"), QStringLiteral("SL42-03"));
        QCOMPARE(buttonOf(FScreen, "ButtonContatore")->text(), QStringLiteral("2"));
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(),
                 QStringLiteral("Stampa rifiutata dal server di stampa: Utente mancante o non valido"));

        // Stops the host and returns its log, so everything below is read after all requests have
        // been made.
        const QString log = FHost->stop();
        QVERIFY2(log.contains(QStringLiteral("Labrix/StampaCrt")), qPrintable(log));
        // The configuration in force for the first two cartons sends labels to MWP-MILANO on
        // printers 11 and 12.
        QVERIFY2(log.contains(QStringLiteral("Etichetta SL42-01 stampata su MWP-MILANO, stampanti 11 e 12")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Etichetta SL42-02 stampata su MWP-MILANO")), qPrintable(log));
        // The refused carton never reached a printer.
        QVERIFY2(!log.contains(QStringLiteral("Etichetta SL42-03 stampata")), qPrintable(log));
    }

    // A carton whose label was refused is not out: once the print target is put right, the same
    // carton is scanned again and goes out with its label.
    void refusedLabel_cartonScannedAgainWithAnotherTarget()
    {
        openListInPrintMode();
        if (QTest::currentTestFailed())
            return;
        // Configuration 2 is set before the very first carton, so that carton is refused.
        WriteSetting(QStringLiteral("MorvelWayPrint_Opz_Conf"), QStringLiteral("2"));
        ScanInto(edit(2, "EditCartone"), QStringLiteral("SL42-01"));
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        // The refusal dialog is dismissed with its Ok button, and the next line waits for it to be
        // destroyed.
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonOk"), Qt::LeftButton);
        QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());

        WriteSetting(QStringLiteral("MorvelWayPrint_Opz_Conf"), QStringLiteral("1"));
        // The same carton, scanned again under configuration 1, goes out without a dialog.
        ScanInto(edit(2, "EditCartone"), QStringLiteral("SL42-01"));
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        // The count is 1, not 2, because the refused scan was never counted.
        QCOMPARE(buttonOf(FScreen, "ButtonContatore")->text(), QStringLiteral("1"));
        QCOMPARE(text(2, "LabelCartoni"), QStringLiteral("Tot cartoni sparati: 1 su 6\ndella lista: SL42"));

        const QString log = FHost->stop();
        QVERIFY2(log.contains(QStringLiteral("Etichetta SL42-01 stampata su MWP-MILANO, stampanti 11 e 12")), qPrintable(log));
    }

private:
    // mario's pick list SL42 in print mode, at the carton step.
    void openListInPrintMode()
    {
        logIn(QStringLiteral("mario"));
        // The true argument opens the screen in print mode.
        FScreen = new TUscitaCartoniMainForm(nullptr, true);
        FScreen->show();
        QApplication::setActiveWindow(FScreen);

        ScanInto(edit(0, "EditLista"), QStringLiteral("SL42"));
        // Scanning the list moves to page 1, which shows the list's depositor, and the carton-out
        // button then moves to page 2.
        QCOMPARE(page(), 1);
        QCOMPARE(text(1, "LabelDepositante"), QStringLiteral("Depositante: ROSSI"));
        QTest::mouseClick(buttonOf(FScreen, "ButtonUscitaCartoni"), Qt::LeftButton);
        QCOMPARE(page(), 2);
    }

    void startHost()
    {
        // The host's sqlite file goes into this test's temporary directory.
        FHost = std::make_unique<DemoHostProcess>(QStringLiteral(WMS_DEMOHOST), FDir->filePath(QStringLiteral("demo.sqlite")));
        // An empty url means the host never reported an address.
        QVERIFY2(!FHost->url().isEmpty(), "the demo host gave no address");
        // Points the app's Url setting at this run's host.
        WriteSetting(QStringLiteral("Url"), FHost->url());
    }

    void logIn(const QString &utente) { QVERIFY(LogInAtDemoHost(utente)); }

    QWidget *pageWidget(int index) const
    {
        // Pages are taken by index from the screen's stacked widget named TabControlUscitaColli,
        // so the edit and text helpers only search within that one page.
        return FScreen->findChild<QStackedWidget *>(QStringLiteral("TabControlUscitaColli"))->widget(index);
    }
    QLineEdit *edit(int index, const char *name) const { return pageWidget(index)->findChild<QLineEdit *>(QLatin1String(name)); }
    QString text(int index, const char *name) const { return pageWidget(index)->findChild<QLabel *>(QLatin1String(name))->text(); }
    int page() const { return FScreen->findChild<QStackedWidget *>(QStringLiteral("TabControlUscitaColli"))->currentIndex(); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoHostProcess> FHost;
    QPointer<TUscitaCartoniMainForm> FScreen;
};

QTEST_MAIN(TestDemoHostGoodsOut)
#include "tst_demohostgoodsout.moc"
