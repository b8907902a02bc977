/*
 * Runs the scan-and-print screen against a demo host process and checks the host's print log, in
 * two setups. In the first, pick-list mode is tied to the first shipment's list, a shipment from
 * another list is refused, and a reopened screen is then fed a code typed with no Enter. The
 * second swaps in a fake camera source and follows the scanner form's list until its rows settle.
 * Each test starts its own host with a database in a fresh temporary directory, logs in, then
 * opens the screen.
 */
#include "BarcodeImage.h"
#include "CameraFactory.h"
#include "DemoHostProcess.h"
#include "FakeCameraSource.h"
#include "HttpClient.h"
#include "Json.h"
#include "AppMessages.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "Scanner.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TFormScan.h"
#include "TLabrixForm.h"
#include "TTermInfoForm.h"
#include "TestHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Scan and print against the real demo host process: the pick-list mode fixes the list with
// the first shipment and refuses one of another list, and a scanner without Enter prints a
// code of the "06" kind; every label lands in the host's print log.
class TestDemoHostLabrix : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FDir = std::make_unique<QTemporaryDir>();
        startHost();
    }
    void cleanup()
    {
        // A QPointer that is already null makes this delete do nothing.
        delete FScreen.data();
        ClearCurrentSession();
        FHost.reset();
        FDir.reset();
        FMessages.reset();
        FHome.reset();
        // Polls until no top-level window remains, including the camera scanner form.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void pickListThenScannerWithoutEnter()
    {
        logIn(QStringLiteral("mario"));
        // The true argument opens the screen in pick-list mode.
        open(TLabrixModo::lbmStandard, true);

        // The first shipment fixes pick list 4201 for ROSSI: 3 labels in all, 1 already printed, 2
        // still to print.
        ScanInto(edit(), QStringLiteral("SPED0000000001"));
        QCOMPARE(text("LabelSpediz"), QStringLiteral("BRT"));
        QCOMPARE(text("LabelEticTot"), QStringLiteral("3"));
        QCOMPARE(text("LabelEticGiaStamp"), QStringLiteral("1"));
        QCOMPARE(text("LabelEticDaStamp"), QStringLiteral("2"));
        QCOMPARE(text("LabelPickListNum"), QStringLiteral("4201"));
        QCOMPARE(FScreen->ListaUscitaDati()->FDepositante, QStringLiteral("ROSSI"));
        ScanInto(edit(), QStringLiteral("SPED0000000009"));
        // SPED0000000009 belongs to list 4300 of another depositor and line, so it is refused, and
        // the log check below confirms it was never printed.
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(),
                 QStringLiteral("Spedizione SPED0000000009 della lista 4300 (BIANCHI, linea L2), non della lista 4201 (ROSSI, linea L1)"));
        ScanInto(edit(), QStringLiteral("SPED0000000010"));
        ScanInto(edit(), QStringLiteral("SPED0000000003"));
        // After four scans, one of them refused, the counter reads 2 and the carton shown is
        // CRT-03.
        QCOMPARE(counter(), QStringLiteral("2"));
        QCOMPARE(text("LabelCrtNum"), QStringLiteral("CRT-03"));

        delete FScreen.data();
        // The first screen is deleted and TerminaleNoCR is set before a new screen is built. The
        // new one is opened without pick-list mode.
        WriteSetting(QStringLiteral("TerminaleNoCR"), QStringLiteral("1"));
        open(TLabrixModo::lbmStandard, false);
        // The code is typed with no Enter key, so QTRY_COMPARE waits for the screen to act on it.
        QTest::keyClicks(edit(), QStringLiteral("0612345678"));
        QTRY_COMPARE(counter(), QStringLiteral("1"));
        QCOMPARE(text("LabelSpediz"), QStringLiteral("DHL"));
        // The edit is emptied once the label is printed.
        QCOMPARE(edit()->text(), QString());

        const QString log = FHost->stop();
        for (const char *printed : {"Etichetta SPED0000000001 stampata su MWP-MILANO, stampanti 11 e 12",
                                    "Etichetta SPED0000000003 stampata", "Etichetta AHD12345678 stampata"})
            QVERIFY2(log.contains(QLatin1String(printed)), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("Etichetta SPED0000000009 stampata")), qPrintable(log));
        // Exactly five Labrix/Stampa entries are allowed in the log.
        QVERIFY2(log.count(QStringLiteral("Labrix/Stampa")) == 5, qPrintable(log));
    }

    // The camera scanner with the demo host's camera codes: the invalid one is never listed,
    // the one already printed is marked failed with the host's reason, the slow one prints last.
    void cameraScannerPrintsTheDemoCodes()
    {
        logIn(QStringLiteral("mario"));
        open(TLabrixModo::lbmStandard, false);
        // The camera factory is swapped only around the click that opens the scanner, and restored
        // right after. Each of the four codes is five identical frames.
        const TCameraFactory previous = SetCameraFactory([] {
            QList<QImage> frames;
            for (const char *code : {"CAM100001", "BAD12345", "CAM100004", "CAM100009"})
                frames += QList<QImage>(5, MakeBarcodeFrame(QString::fromLatin1(code), false));
            return std::make_unique<TFakeCameraSource>(frames, std::chrono::milliseconds(60));
        });
        QTest::mouseClick(FScreen->findChild<QToolButton *>(QStringLiteral("ButtonScan")), Qt::LeftButton);
        SetCameraFactory(previous);
        auto *scanner = FScreen->findChild<TFormScan *>();
        QVERIFY(scanner && scanner->isVisible());
        auto *list = scanner->findChild<QListWidget *>(QStringLiteral("ListView"));
        // Only 3 of the 4 codes are listed, and the wait is allowed up to 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 3, 20000);
        auto icon = [list](int row) { return list->item(row)->data(TFormScan::RoleIcon).toInt(); };
        // The last row is the slow one, so waiting for it to print means the other rows have
        // settled too.
        QTRY_COMPARE_WITH_TIMEOUT(icon(2), int(TFormScan::IconPrinted), 20000);
        QCOMPARE(icon(0), int(TFormScan::IconPrinted));
        QCOMPARE(icon(1), int(TFormScan::IconFailed));
        // CAM100004 has already been printed, so its row is marked failed and shows the host's
        // reason.
        QCOMPARE(list->item(1)->data(TFormScan::RoleDetail).toString(), QStringLiteral("Spedizione CAM100004 già stampata"));
        QCOMPARE(list->item(2)->data(TFormScan::RoleDetail).toString(),
                 QStringLiteral("Sped: BRT - Etic: 2 - Stmp: 1 - Da stmp: 1"));
        // close() is retried until the scanner form accepts it.
        QTRY_VERIFY(scanner->close());
    }

private:
    void startHost()
    {
        FHost = std::make_unique<DemoHostProcess>(QStringLiteral(WMS_DEMOHOST), FDir->filePath(QStringLiteral("demo.sqlite")));
        QVERIFY2(!FHost->url().isEmpty(), "the demo host gave no address");
        WriteSetting(QStringLiteral("Url"), FHost->url());
    }

    void logIn(const QString &utente) { QVERIFY(LogInAtDemoHost(utente)); }

    void open(TLabrixModo modo, bool lista)
    {
        FScreen = new TLabrixForm(nullptr, modo, lista);
        FScreen->show();
        QApplication::setActiveWindow(FScreen);
    }
    QLineEdit *edit() const { return FScreen->findChild<QLineEdit *>(QStringLiteral("EditBarcode")); }
    QString text(const char *name) const { return FScreen->findChild<QLabel *>(QLatin1String(name))->text(); }
    QString counter() const { return FScreen->findChild<QPushButton *>(QStringLiteral("ButtonContatore"))->text(); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoHostProcess> FHost;
    QPointer<TLabrixForm> FScreen;
};

QTEST_MAIN(TestDemoHostLabrix)
#include "tst_demohostlabrix.moc"
