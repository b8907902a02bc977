/*
 * Runs the goods-out carton screen against a demo host started through DemoHostProcess, from a
 * list through its closing code to the pallet-data dialog and the placeholder-label screen, and
 * finally reads the host's log. init sets the Italian locale, on which the decimal commas typed
 * and shown here depend, records message boxes and starts the host. cleanup undoes all of this in
 * reverse order and requires every top-level widget to be gone. The helpers reach controls through
 * the pages of the TabControlUscitaColli stacked widget, by page index.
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
#include "TDummyLabelForm.h"
#include "TInsDatiPalletForm.h"
#include "TTermInfoForm.h"
#include "TUscitaCartoniMainForm.h"
#include "TestHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// From a closed pallet of goods out to its stored data and placeholder label, against the real
// demo host process.
class TestDemoHostPalletData : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The Italian locale is why the volume shows as "960000,00" and the weight is typed as
        // "212,5".
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FDir = std::make_unique<QTemporaryDir>();
        startHost();
    }
    void cleanup()
    {
        // Deleting through the QPointer does nothing when the form is already gone.
        delete FScreen.data();
        ClearCurrentSession();
        FHost.reset();
        FDir.reset();
        FMessages.reset();
        FHome.reset();
        // The default locale goes back to the system's, so the Italian one set in init does not
        // outlast the test.
        QLocale::setDefault(QLocale::system());
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // The list's closing code closes a pallet of two cartons; its data are entered, stored and
    // its placeholder label printed, and the label's code then reprints it from the
    // placeholder-label screen.
    void closedPallet_dataStoredAndLabelPrinted()
    {
        logIn(QStringLiteral("mario"));
        FScreen = new TUscitaCartoniMainForm(nullptr, false);
        FScreen->show();
        // The form is made the active window before codes are scanned into it.
        QApplication::setActiveWindow(FScreen);
        // The list is scanned on page 0; ButtonUscitaCartoni then leads to page 2, where the
        // cartons are scanned.
        ScanInto(edit(0, "EditLista"), QStringLiteral("SL42"));
        QTest::mouseClick(buttonOf(FScreen, "ButtonUscitaCartoni"), Qt::LeftButton);
        ScanInto(edit(2, "EditCartone"), QStringLiteral("SL42-01"));
        ScanInto(edit(2, "EditCartone"), QStringLiteral("SL42-02"));

        // The closing code closes the pallet of the two cartons just scanned and opens the
        // pallet-data dialog for the first of them, SL42-01.
        ScanInto(edit(2, "EditCartone"), QStringLiteral("INCPL42"));

        // the host gives mario the Italian of a caption built into the terminal in English
        QCOMPARE(text(2, "LabelClosedPallets"), QStringLiteral("Pallet chiusi: 3"));
        // Held in a QPointer so that the wait below can see the dialog destroy itself.
        QPointer<TInsDatiPalletForm> pallet = FScreen->findChild<TInsDatiPalletForm *>();
        QVERIFY(pallet);
        QVERIFY(pallet->isVisible());
        QCOMPARE(pallet->Barcode, QStringLiteral("SL42-01"));
        // A hidden ButtonMemorizza means the dialog opened on a pallet that has no stored data
        // yet.
        QVERIFY(!pallet->findChild<QPushButton *>(QStringLiteral("ButtonMemorizza"))->isVisible()); // a new pallet
        QApplication::setActiveWindow(pallet);
        typeInto(pallet, "EditLunghezza", "120");
        typeInto(pallet, "EditLarghezza", "80");
        typeInto(pallet, "EditAltezza", "100");
        // The volume is worked out from the three dimensions: 120 × 80 × 100 = 960000, shown with
        // two decimals and a decimal comma.
        QCOMPARE(pallet->findChild<QLineEdit *>(QStringLiteral("EditVolume"))->text(), QStringLiteral("960000,00"));
        typeInto(pallet, "EditPeso", "212,5");
        typeInto(pallet, "EditNrColli", "2");
        QTest::mouseClick(pallet->findChild<QPushButton *>(QStringLiteral("ButtonStampa")), Qt::LeftButton);
        // Printing closes and destroys the dialog; no error dialog may be left behind.
        QTRY_VERIFY(!pallet);
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());

        // Opened again, the pallet shows what was stored.
        auto *again = new TInsDatiPalletForm(FScreen, QStringLiteral("SL42-01"));
        again->show();
        QVERIFY(again->datiPallet());
        QVERIFY(again->datiPallet()->Presente());
        QCOMPARE(again->findChild<QLineEdit *>(QStringLiteral("EditPeso"))->text(), QStringLiteral("212,5"));
        QCOMPARE(again->findChild<QLineEdit *>(QStringLiteral("EditVolume"))->text(), QStringLiteral("960000"));
        again->close();

        // A child of the form, so cleanup's deletion of the form deletes it too.
        auto *labels = new TDummyLabelForm(FScreen);
        labels->show();
        QApplication::setActiveWindow(labels);
        // Scanning the label's code shows the reference of the last print.
        ScanInto(labels->findChild<QLineEdit *>(QStringLiteral("EditCodice")), QStringLiteral("QRT4203"));
        QCOMPARE(labels->findChild<QLabel *>(QStringLiteral("LabelUltima"))->text(),
                 QStringLiteral("Rif. ultima stampa: SPED-SL42-03"));

        // Stopping the host returns its log. The print line must appear twice, once for the print
        // button and once for the reprint by code.
        const QString log = FHost->stop();
        QVERIFY2(log.contains(QStringLiteral("DatiPallet/Memorizza")), qPrintable(log));
        QVERIFY2(log.count(QStringLiteral("Etichetta QRT4203 stampata su MWP-MILANO, stampanti 11 e 12")) == 2,
                 qPrintable(log));
    }

private:
    void startHost()
    {
        FHost = std::make_unique<DemoHostProcess>(QStringLiteral(WMS_DEMOHOST), FDir->filePath(QStringLiteral("demo.sqlite")));
        QVERIFY2(!FHost->url().isEmpty(), "the demo host gave no address");
        WriteSetting(QStringLiteral("Url"), FHost->url());
    }

    void logIn(const QString &utente) { QVERIFY(LogInAtDemoHost(utente)); }

    static void typeInto(QWidget *screen, const char *name, const QString &text)
    {
        ScanInto(screen->findChild<QLineEdit *>(QLatin1String(name)), text);
    }
    // Page index 0 holds the list, and 2 the cartons, as used above.
    QWidget *pageWidget(int index) const
    {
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

QTEST_MAIN(TestDemoHostPalletData)
#include "tst_demohostpalletdata.moc"
