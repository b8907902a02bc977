/*
 * Drives the two classic goods-in screens from start to finish against a demo host process. Each
 * test gets its own host, whose database sits in a fresh temporary directory. The screen is driven
 * by simulated scans and clicks, and the test checks its labels, the counter's text and colour,
 * the current page of its stacked widget and any info dialogs. init builds the test home, the
 * recording message box and the directory in that order, then starts the host and logs in. cleanup
 * deletes the screen, undoes the rest in reverse order and waits until no top-level window is
 * left.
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
#include "TInColliClassForm.h"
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

// Classic goods in, both flavours, against the real demo host process, as the README's
// walkthrough tells the operator to do it.
class TestDemoHostGoodsIn : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole run, so every test and every screen sees the Italian default locale
    // that the expected texts are written against.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FDir = std::make_unique<QTemporaryDir>();
        // startHost needs FDir for the database path, and it writes the host's Url setting that
        // logIn then uses.
        startHost();
        logIn(u"mario"_s);
    }
    void cleanup()
    {
        // If the screen already destroyed itself, the QPointer reads null and the delete does
        // nothing.
        delete FScreen.data();
        ClearCurrentSession();
        // The host is released before the directory that holds its sqlite file is removed.
        FHost.reset();
        FDir.reset();
        FMessages.reset();
        FHome.reset();
        // Polls rather than checks once, so objects freed later by the event loop can go. A window
        // left open by the test fails here.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Flavour P: a normal document of 4 packages on a new pallet; a package of another
    // product turns the counter red; the fourth completes the document.
    void flavourP_documentOnANewPalletToTheEnd()
    {
        FScreen = new TInColliClassPForm(nullptr);
        show();
        ScanInto(edit("InColliInputDocForm", "EditDoc"), u"DDT1001"_s);
        // DDT1001 expects four packages, which is the "4 su 4" checked after the fourth scan.
        QCOMPARE(text("InColliInputDocOkForm", "LabelColli"), u"Colli: 4"_s);
        click("InColliInputDocOkForm", "ButtonSelPallet");
        ScanInto(edit("InColliInputPalletForm", "EditPallet"), u"PN0001"_s);
        QCOMPARE(text("InColliInputPalletOkForm", "LabelPalletPresente"), u"Pallet PN0001 nuovo, creato ora per ROSSI"_s);
        click("InColliInputPalletOkForm", "ButtonIngressoColli");
        // Page 4 of the stacked widget is the package step of this flow.
        QCOMPARE(page(), 4);

        for (const QString &code : {u"COLMAGLIA001-S42-0001"_s, u"COLPANTAL002-S42-0002"_s, u"COLMAGLIA001-S42-0003"_s})
            ScanInto(edit("InColliInputColliForm", "EditCollo"), code);
        // The middle code is COLPANTAL002, a different product from COLMAGLIA001, so the counter
        // turns red.
        QCOMPARE(counter()->textColor(), CounterButton::Red);
        // The counter is clicked before the fourth package, and the checks below then expect it to
        // read 1 and be green.
        QTest::mouseClick(counter(), Qt::LeftButton);
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"COLMAGLIA001-S42-0004"_s);

        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        QCOMPARE(counter()->text(), u"1"_s);
        QCOMPARE(counter()->textColor(), CounterButton::Green);
        QCOMPARE(text("InColliInputColliForm", "LabelTotColliSparati"), u"Tot colli sparati: 4 su 4 previsti"_s);
        // a fifth package is one too many
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"COLMAGLIA001-S42-0005"_s);
        // The fifth scan is refused with a dialog, because all four expected packages have already
        // come in.
        QCOMPARE(dialogText(), u"Documento DDT1001 completo: i 4 colli attesi sono già entrati"_s);
        openDialogs<TTermInfoForm>().constFirst()->close();

        QTest::mouseClick(chiudi(), Qt::LeftButton);
        // Closing from the package step asks whether to change the document, and answering yes
        // goes back to page 0, the document step.
        QCOMPARE(dialogText(), u"Effettuare un cambio documento?"_s);
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonSi"), Qt::LeftButton);
        QCOMPARE(page(), 0);
    }

    // Flavour M: suspended goods with the product check off, a pallet of another depositor
    // refused in the password-confirmed message, then product-package and packages.
    void flavourM_suspendedGoodsWithoutTheCheck()
    {
        FScreen = new TInColliClassMForm(nullptr);
        show();
        ScanInto(edit("InColliInputDocForm", "EditDoc"), u"DDT1002"_s);
        // DDT1002 is marked as suspended goods on the document's confirmation frame.
        QCOMPARE(text("InColliInputDocOkForm", "LabelMerceSospesa"), u"Merce sospesa"_s);
        click("InColliInputDocOkForm", "ButtonSelPallet");

        ScanInto(edit("InColliInputPalletForm", "EditPallet"), u"P1001"_s);
        // P1001 belongs to depositor ROSSI while the logged-in user is tied to BIANCHI, so the
        // three-button message opens instead of the pallet frame.
        QCOMPARE(openDialogs<TTermInfo3Form>().size(), 1);
        QCOMPARE(openDialogs<TTermInfo3Form>().constFirst()->LabelInfo()->text(),
                 u"Pallet P1001 del depositante ROSSI, non di BIANCHI"_s);
        // deleteLater only queues the deletion, so QTRY_VERIFY spins the event loop until the
        // dialog is actually gone.
        openDialogs<TTermInfo3Form>().constFirst()->deleteLater();
        QTRY_VERIFY(openDialogs<TTermInfo3Form>().isEmpty());
        ScanInto(edit("InColliInputPalletForm", "EditPallet"), u"P1003"_s);
        click("InColliInputPalletOkForm", "ButtonIngressoColli");
        QCOMPARE(page(), 4);
        // In this flavour a product-package code comes before the packages, still on page 4.
        ScanInto(edit("InColliInputProdColloForm", "EditProdCollo"), u"SCARPA003"_s);
        QCOMPARE(text("InColliInputProdColloOkForm", "LabelProdColloPresente"),
                 u"Prodotto collo SCARPA003: Scarpa da ginnastica bianca"_s);
        click("InColliInputProdColloOkForm", "ButtonIngressoColli");

        // Two sizes of SCARPA003 go in without complaint, as the product check is off.
        for (const QString &code : {u"COLSCARPA003-S42-0001"_s, u"COLSCARPA003-S44-0002"_s})
            ScanInto(edit("InColliInputColliForm", "EditCollo"), code);

        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        QCOMPARE(counter()->text(), u"2"_s);
        QVERIFY(counter()->textColor() != CounterButton::Red);
        // Two of the three packages that DDT1002 expects.
        QCOMPARE(text("InColliInputColliForm", "LabelTotColliSparati"), u"Tot colli sparati: 2 su 3 previsti"_s);
        QTest::mouseClick(chiudi(), Qt::LeftButton);
        // Here closing asks for a pallet change instead, and yes returns to page 2, the pallet
        // step.
        QCOMPARE(dialogText(), u"Effettuare un cambio pallet?"_s);
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonSi"), Qt::LeftButton);
        QCOMPARE(page(), 2);
    }

private:
    void startHost()
    {
        FHost = std::make_unique<DemoHostProcess>(QStringLiteral(WMS_DEMOHOST), FDir->filePath(QStringLiteral("demo.sqlite")));
        // An empty url means the host never reported where it listens.
        QVERIFY2(!FHost->url().isEmpty(), "the demo host gave no address");
        // Points the app's Url setting at this run's host, so the login and the screens talk to
        // it.
        WriteSetting(QStringLiteral("Url"), FHost->url());
    }
    // Logs in through the host, as the login screen does, with the name as password.
    void logIn(const QString &utente) { QVERIFY(LogInAtDemoHost(utente)); }
    void show()
    {
        FScreen->show();
        // The screen becomes the active window before any input is simulated.
        QApplication::setActiveWindow(FScreen);
    }

    template <class T>
    T *frameControl(const char *frame, const char *name) const
    {
        // Looks up the frame anywhere under the screen by object name, then the control anywhere
        // under that frame. The frame must already exist when this is called.
        return FScreen->findChild<QWidget *>(QLatin1String(frame))->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *edit(const char *frame, const char *name) const { return frameControl<QLineEdit>(frame, name); }
    QString text(const char *frame, const char *name) const { return frameControl<QLabel>(frame, name)->text(); }
    void click(const char *frame, const char *name) const
    {
        QTest::mouseClick(frameControl<QPushButton>(frame, name), Qt::LeftButton);
    }
    CounterButton *counter() const { return frameControl<CounterButton>("InColliInputColliForm", "ButtonContatore"); }
    QPushButton *chiudi() const
    {
        // Only the screen's own ButtonChiudi is taken, not a button of the same name inside one of
        // the frames.
        return FScreen->findChild<QPushButton *>(u"ButtonChiudi"_s, Qt::FindDirectChildrenOnly);
    }
    // Uses the first stacked widget that findChild meets under the screen.
    int page() const { return FScreen->findChild<QStackedWidget *>()->currentIndex(); }
    static QString dialogText()
    {
        const auto dialogs = openDialogs<TTermInfoForm>();
        // Gives the label text only when exactly one info dialog is open. Otherwise it returns a
        // count such as "(0 dialogs)", so a failed comparison shows how many were open.
        return dialogs.size() == 1 ? dialogs.constFirst()->LabelInfo()->text() : u"(%1 dialogs)"_s.arg(dialogs.size());
    }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoHostProcess> FHost;
    // QPointer becomes null once the screen is destroyed, which cleanup relies on.
    QPointer<TInColliClassForm> FScreen;
};

QTEST_MAIN(TestDemoHostGoodsIn)
#include "tst_demohostgoodsin.moc"
