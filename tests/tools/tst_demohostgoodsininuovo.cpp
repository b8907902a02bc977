/*
 * Runs the new goods-in and commerce goods-in screens through a whole document each, against a
 * demo host process. Every test starts its own host, with its database in a fresh temporary
 * directory. Scans go into the line edits of named frames, and the test follows the page index of
 * the stacked widget, the frame labels and the info dialogs until the screen asks whether to start
 * a new document. Setup runs home, message box, directory, host, login; teardown deletes the
 * screen, undoes the rest in reverse order and waits until no window is left.
 */
#include "DemoHostProcess.h"
#include "CounterButton.h"
#include "HttpClient.h"
#include "Json.h"
#include "AppMessages.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "Scanner.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TInColliINuovoForm.h"
#include "TTermInfo3Form.h"
#include "TTermInfoForm.h"
#include "TestHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The new and commerce goods in against the real demo host process, as the README's
// walkthrough tells the operator to do it: each flow to its completion question.
class TestDemoHostGoodsInINuovo : public QObject
{
    Q_OBJECT

private slots:
    // The Italian default locale is set once and holds for both tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FDir = std::make_unique<QTemporaryDir>();
        startHost();
        // Login goes through the host that startHost has just written into the Url setting.
        logIn(u"mario"_s);
    }
    void cleanup()
    {
        // Deleting through a QPointer that already reads null does nothing.
        delete FScreen.data();
        ClearCurrentSession();
        FHost.reset();
        FDir.reset();
        FMessages.reset();
        FHome.reset();
        // Polls so that windows queued for deletion can go, and fails if any stays.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // DDT3001 expects 3 packages: a refused code and a repeated package on the way, then the
    // third package asks for a new document.
    void newFlow_documentToItsCompletion()
    {
        // Both screen classes in this file are stored in a QPointer to TInColliINuovoScreen.
        FScreen = new TInColliINuovoForm(nullptr);
        show();
        ScanInto(edit("InColliINuovoDocEntrataForm", "EditDoc"), u"DDT3001"_s);
        // DDT3001 expects 3 cartons, none of them entered yet.
        QCOMPARE(text("InColliINuovoPalletForm", "LabelCartoni"), u"Cartoni: 3 (0 già entrati)"_s);
        ScanInto(edit("InColliINuovoPalletForm", "EditPallet"), u"PN3001"_s);
        // A pallet scan leads straight to page 2, the product-package step.
        QCOMPARE(page(), 2);
        ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"IN-SCARPA"_s);
        // IN-SCARPA belongs to BIANCHI while the user works for ROSSI, so it is refused with a
        // dialog.
        QCOMPARE(dialogText(), u"Codice INuovo IN-SCARPA del depositante BIANCHI, non di ROSSI"_s);
        openDialogs<TTermInfoForm>().constFirst()->close();

        // Each package takes two scans: the product code on page 2 moves to page 3, and the
        // package barcode there returns to page 2.
        for (const QString &collo : {u"PKG-3001-1"_s, u"PKG-3001-2"_s}) {
            ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"IN-MAGLIA"_s);
            QCOMPARE(page(), 3);
            ScanInto(edit("InColliINuovoBarcodeSpeedForm", "EditCollo"), collo);
            QCOMPARE(page(), 2);
        }
        // After two rounds, 2 of the 3 expected cartons are in, and the last pairing, MAGLIA001
        // with PKG-3001-2, is shown.
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelNColli"), u"Tot. cart. scans.: 2 su 3 previsti"_s);
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelUltimaAss"),
                 u"Ultima associazione conclusa\nCodice: MAGLIA001\nCollo: PKG-3001-2"_s);
        ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"IN-PANTAL"_s);
        // PKG-3001-2 went in during the loop, so it is refused, naming its pallet, and the screen
        // stays on page 3.
        ScanInto(edit("InColliINuovoBarcodeSpeedForm", "EditCollo"), u"PKG-3001-2"_s);
        QCOMPARE(dialogText(), u"Collo PKG-3001-2 già entrato (pallet PN3001)"_s);
        openDialogs<TTermInfoForm>().constFirst()->close();
        // The third new package completes the document and brings up the new-document question.
        ScanInto(edit("InColliINuovoBarcodeSpeedForm", "EditCollo"), u"PKG-3001-3"_s);

        QCOMPARE(dialogText(), u"Sono stati scansionati tutti i colli previsti dal documento. "
                               u"Iniziare l'ingresso di un nuovo documento?"_s);
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonSi"), Qt::LeftButton);
        // Yes returns to the document step.
        QCOMPARE(page(), 0);
        ScanInto(edit("InColliINuovoDocEntrataForm", "EditDoc"), u"DDT3001"_s);
        // Scanning the same document again shows 3 already entered, so the host kept the entries.
        QCOMPARE(text("InColliINuovoPalletForm", "LabelCartoni"), u"Cartoni: 3 (3 già entrati)"_s);
    }

    // DDT3002 expects 2 packages of a product sold online: each scan of its code (or its EAN)
    // enters one package with a barcode made by the host.
    void commerce_documentToItsCompletion()
    {
        FScreen = new TInColliCommerceForm(nullptr);
        show();
        ScanInto(edit("InColliINuovoDocEntrataForm", "EditDoc"), u"DDT3002"_s);
        ScanInto(edit("InColliINuovoPalletForm", "EditPallet"), u"PN3002"_s);
        // In commerce mode one product scan enters a whole package, using a barcode the host makes
        // (CM00000001), without leaving page 2 or opening a dialog.
        ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"IN-SCARPA"_s);
        QCOMPARE(page(), 2);
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelUltimaAss"),
                 u"Ultima associazione conclusa\nCodice: SCARPA003 (8001234000035)\nCollo: CM00000001"_s);

        // Scanning the product's EAN enters the second package, which completes DDT3002.
        ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"8001234000035"_s);

        QCOMPARE(page(), 3);
        QCOMPARE(dialogText(), u"Sono stati scansionati tutti i colli previsti dal documento. "
                               u"Iniziare l'ingresso di un nuovo documento?"_s);
        // No closes the screen, and QTRY_VERIFY waits until the QPointer reads null.
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonNo"), Qt::LeftButton);
        QTRY_VERIFY(!FScreen);
    }

private:
    void startHost()
    {
        // The host's database file lives inside this test's temporary directory.
        FHost = std::make_unique<DemoHostProcess>(QStringLiteral(WMS_DEMOHOST), FDir->filePath(QStringLiteral("demo.sqlite")));
        // An empty url means the host gave no listening address.
        QVERIFY2(!FHost->url().isEmpty(), "the demo host gave no address");
        // Points the app's Url setting at this run's host.
        WriteSetting(QStringLiteral("Url"), FHost->url());
    }
    // Logs in through the host, as the login screen does, with the name as password.
    void logIn(const QString &utente) { QVERIFY(LogInAtDemoHost(utente)); }
    void show()
    {
        FScreen->show();
        // The screen is made the active window before any input.
        QApplication::setActiveWindow(FScreen);
    }

    template <class T>
    T *frameControl(const char *frame, const char *name) const
    {
        // Finds the named frame anywhere under the screen, then the control under it. The frame
        // must exist at the time of the call.
        return FScreen->findChild<QWidget *>(QLatin1String(frame))->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *edit(const char *frame, const char *name) const { return frameControl<QLineEdit>(frame, name); }
    QString text(const char *frame, const char *name) const { return frameControl<QLabel>(frame, name)->text(); }
    void click(const char *frame, const char *name) const
    {
        QTest::mouseClick(frameControl<QPushButton>(frame, name), Qt::LeftButton);
    }
    QPushButton *chiudi() const
    {
        // Restricted to direct children, so a ButtonChiudi inside a frame is never taken.
        return FScreen->findChild<QPushButton *>(u"ButtonChiudi"_s, Qt::FindDirectChildrenOnly);
    }
    int page() const { return FScreen->findChild<QStackedWidget *>()->currentIndex(); }
    static QString dialogText()
    {
        const auto dialogs = openDialogs<TTermInfoForm>();
        // Returns the label text only when exactly one info dialog is open, and otherwise a count
        // that shows up in a failed comparison.
        return dialogs.size() == 1 ? dialogs.constFirst()->LabelInfo()->text() : u"(%1 dialogs)"_s.arg(dialogs.size());
    }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoHostProcess> FHost;
    QPointer<TInColliINuovoScreen> FScreen;
};

QTEST_MAIN(TestDemoHostGoodsInINuovo)
#include "tst_demohostgoodsininuovo.moc"
