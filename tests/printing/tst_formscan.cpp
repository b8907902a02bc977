/*
 * Exercises the camera scanning screen TFormScan by feeding it frames from a TFakeCameraSource and
 * answering its print requests from a LoopbackHost whose replies each test sets per path. init
 * points the Url setting at that host, gives it default answers for /user/lingue and
 * /Labrix/Stampa, and logs in for company D01. cleanup closes and deletes the screen, then
 * requires that no top-level widget is left. Tests open the screen through open or openWith, which
 * also record every decoded text in FReads. They then either step the reads one frame at a time
 * with showAndRead or let the camera cycle held frames, and check the rows through the item data
 * roles the screen exposes.
 */
#include "BarcodeImage.h"
#include "Controls.h"
#include "ErrorDialogs.h"
#include "FakeCameraSource.h"
#include "FrameDecoder.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "ScanOutcomes.h"
#include "SettingsStore.h"
#include "TFormScan.h"
#include "TPrintQueue.h"
#include "TTermInfoForm.h"
#include "TestHome.h"
#include "TestSession.h"
#include "JournalTexts.h"
#include "WorkJournal.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTime>
#include <QToolButton>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Builds a successful /Labrix/Stampa answer: Status "1", the shipment and its total, printed and
// still-to-print label counts, fixed picking list, order and crate numbers, and lista spliced in
// verbatim as ListaUscita, which is the JSON literal null unless given. For example, printed("S1",
// 3, 1, 2) is what the row detail "Sped: S1 - Etic: 3 - Stmp: 1 - Da stmp: 2" is expected to come
// from.
QByteArray printed(const char *spedizione, int totali, int stampate, int daStampare, const QByteArray &lista = "null")
{
    return QByteArray(R"({"Status":"1","Messaggio":"","Info":{"Spedizione":")") + spedizione
           + R"(","EtichetteTotali":)" + QByteArray::number(totali) + R"(,"EtichetteStampate":)"
           + QByteArray::number(stampate) + R"(,"EtichetteDaStampare":)" + QByteArray::number(daStampare)
           + R"(,"PickingListNumber":"PL7","OrderNumber":"ORD9","CrtNumber":"CRT3"},"ListaUscita":)" + lista + "}";
}

// Wraps a body into a host answer with an optional delay and default values elsewhere. The delay
// keeps a print unanswered long enough for the tests that check queuing, the journal and the
// refusal to close or clear.
LoopbackHost::Answer json(const QByteArray &text, std::chrono::milliseconds delay = 0ms)
{
    LoopbackHost::Answer a;
    a.body = text;
    a.delay = delay;
    return a;
}

// Fixed print target handed to every TFormScan in its constructor, so these tests give no answer
// for /Labrix/LeggiConf.
TLabrixMorvelWayPrintInfo printTarget()
{
    TLabrixMorvelWayPrintInfo info;
    info.FServer = QStringLiteral("MW1");
    info.FStampante1 = 3;
    info.FStampante2 = 4;
    info.FUtenteId = 90;
    info.FDitta = QStringLiteral("STAMPA");
    return info;
}

// A code shown long enough for a few reads, as an operator holds a parcel before the camera.
QList<QImage> held(const QString &code, bool qr = false, int frames = 8)
{
    // QList(count, value) repeats one frame, so held("ABC123456") gives eight identical frames and
    // a cycling camera keeps the code in view across several reads.
    return QList<QImage>(frames, MakeBarcodeFrame(code, qr));
}

} // namespace

// The operator points the camera at shipment codes: what is listed, what the host is asked to
// print and in which order, how each item ends, and when the screen refuses to close or clear.
class TestFormScan : public QObject
{
    Q_OBJECT

private slots:
    // Every fixture is rebuilt for each test, and the Url setting is rewritten to the new host's
    // url so requests never reach a previous test's host. FLista is a fresh shared pick list that
    // the screen and the test both hold.
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/user/lingue", "{}");
        FHost->answerJson("/Labrix/Stampa", printed("S1", 3, 1, 2));
        LogInForTest(QStringLiteral("D01"));
        FLista = std::make_shared<TLabrixListaUscita>();
    }
    void cleanup()
    {
        // Retried because the screen refuses to close while a print is still pending; the retry
        // lets the queue drain first. The delete goes through QPointer::data, so it is a no-op
        // when the screen is already gone, and the final check also catches info dialogs left
        // open.
        if (FScreen)
            QTRY_VERIFY(FScreen->close());
        delete FScreen.data();
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Repeated reads of the code still in view add neither a row nor a request, and the request
    // body starts with the mode and the code read.
    void codeKeptInView_isListedAndPrintedOnce()
    {
        const QImage code = MakeBarcodeFrame(QStringLiteral("ABC123456"), false);
        open({});
        showAndRead(code);
        // Waits for the print to finish before the repeat reads, so the duplicate is ignored even
        // after its print has ended, not only while it is pending.
        QTRY_COMPARE(icon(0), int(TFormScan::IconPrinted));
        for (int read = 0; read < 3; ++read) // the code stays in view for a few more reads
            showAndRead(code);
        QCOMPARE(list()->count(), 1);
        QCOMPARE(FHost->requestsTo("/Labrix/Stampa"), 1);
        QCOMPARE(detail(0), QStringLiteral("Sped: S1 - Etic: 3 - Stmp: 1 - Da stmp: 2"));
        QCOMPARE(label("LabelContatore"), QStringLiteral("1"));
        QCOMPARE(label("LabelBarcode"), QStringLiteral("ABC123456"));
        QVERIFY(FHost->lastBodyTo("/Labrix/Stampa").startsWith(R"({"Modo":"Standard","Barcode":"ABC123456",)"));
    }

    // A code read is in the journal until its print is answered; with none left waiting the
    // scanner's entry is gone.
    void codesWaiting_areJournalledUntilTheirPrintIsAnswered()
    {
        // The 400 ms delay keeps AAA111111 unanswered while BBB222222 is read, so both are
        // journalled at once. Because prints go one at a time, BBB222222 stays in the journal
        // after AAA111111's answer, until its own answer arrives.
        FHost->answer("/Labrix/Stampa", json(printed("S1", 3, 1, 2), 400ms));
        open({});
        showAndRead(MakeBarcodeFrame(QStringLiteral("AAA111111"), false));
        showAndRead(MakeBarcodeFrame(QStringLiteral("BBB222222"), false));
        QCOMPARE(JournalledTexts(), (QStringList{QStringLiteral("AAA111111"), QStringLiteral("BBB222222")}));

        QTRY_COMPARE(icon(0), int(TFormScan::IconPrinted));
        QCOMPARE(JournalledTexts(), QStringList{QStringLiteral("BBB222222")});
        QTRY_COMPARE(icon(1), int(TFormScan::IconPrinted));
        // The entry for the test user and company D01 disappears only after the last pending print
        // is answered.
        QTRY_VERIFY(TerminalJournal().entries(QStringLiteral("mario"), QStringLiteral("D01")).isEmpty());
    }

    // The valid codes in these tests are three ASCII letters followed by six or seven ASCII
    // digits, and each row breaks that shape in one way. The last three rows use letters and
    // digits outside ASCII, which must be rejected as well.
    void codes_onlyValidOnesAreListed_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("two letters") << "AB1234567";
        QTest::newRow("eight characters") << "ABC12345";
        QTest::newRow("eleven characters") << "ABC12345678";
        QTest::newRow("accented letter") << QStringLiteral("ÀBC123456");
        QTest::newRow("arabic-indic digits") << QStringLiteral("ABC١٢٣٤٥٦");
        QTest::newRow("fullwidth digit") << QStringLiteral("ABC12345６");
    }
    void codes_onlyValidOnesAreListed()
    {
        QFETCH(QString, code);
        // QR codes carry any text; the screen starts in the QR layout kept in the settings.
        WriteSetting(QStringLiteral("Scan_LayFocus"), QStringLiteral("1"));
        open({});
        // Confirms the stored layout took effect before any QR frame is read.
        QCOMPARE(FScreen->CurrentLayout(), TFocusLayout::QrCode);
        showAndRead(MakeBarcodeFrame(code, true));
        showAndRead(MakeBarcodeFrame(QStringLiteral("XYZ1234567"), true));
        QTRY_COMPARE(list()->count(), 1);
        // FReads proves the decoder read the invalid text all three times, so the single row comes
        // from the screen's own check and not from a failed decode. Reading it again after a valid
        // code shows it is rejected each time, not merely skipped as a repeat.
        showAndRead(MakeBarcodeFrame(code, true)); // the invalid code comes round again
        QCOMPARE(FReads, (QStringList{code, QStringLiteral("XYZ1234567"), code}));
        QCOMPARE(list()->count(), 1);
        QCOMPARE(list()->item(0)->data(TFormScan::RoleCode).toString(), QStringLiteral("XYZ1234567"));
        // Only the row count was awaited, so the row may still be waiting with the QR icon or
        // already be printed.
        QCOMPARE(icon(0) == TFormScan::IconQrCode || icon(0) == TFormScan::IconPrinted, true);
    }

    // With a 300 ms answer delay and twelve cycled frames, all three codes are listed before the
    // first print ends. The busy layout shows and Clear is disabled while any print waits.
    void threeCodes_printedInListOrderOneAtATime_withTheBusyIndicator()
    {
        FHost->answer("/Labrix/Stampa", json(printed("S1", 3, 1, 2), 300ms));
        open(held(QStringLiteral("AAA111111"), false, 4) + held(QStringLiteral("BBB222222"), false, 4)
             + held(QStringLiteral("CCC333333"), false, 4));
        QTRY_VERIFY(control("LayoutProcess")->isVisible());
        QVERIFY(!control("ButtonClear")->isEnabled());
        QTRY_COMPARE(list()->count(), 3);
        // Stopping the camera ends reading, so no later frame adds to the three rows checked
        // below.
        camera()->stop();
        QTRY_COMPARE(icon(2), int(TFormScan::IconPrinted));
        QTRY_VERIFY(!control("LayoutProcess")->isVisible());
        QVERIFY(control("ButtonClear")->isEnabled());
        // A peak of one concurrent request shows the prints went one at a time.
        QCOMPARE(FHost->peakConcurrentRequests(), 1);
        // The code is cut out of each body at 10 bytes past the start of "Barcode": 7 for the word
        // plus 3 for the following quote, colon and quote. It then takes 9 bytes, the length of
        // every code here, so the sent order can be compared with the list order.
        QStringList sent;
        for (const auto &r : FHost->requests())
            if (r.target == "/Labrix/Stampa")
                sent.append(QString::fromUtf8(r.body.mid(r.body.indexOf("Barcode") + 10, 9)));
        QStringList listed;
        for (int i = 0; i < 3; ++i)
            listed.append(list()->item(i)->data(TFormScan::RoleCode).toString());
        QCOMPARE(sent, listed);
    }

    // A refusal (Status "0") marks its row failed with the host's message, yet the next code still
    // prints. The Info button on the printed row opens one TTermInfoForm holding that row's
    // detail, and OK closes it.
    void hostRefusal_marksTheItemAndInfoButtonShowsWhy()
    {
        FHost->answerJson("/Labrix/Stampa", R"({"Status":"0","Messaggio":"Spedizione già stampata"})");
        open(held(QStringLiteral("ABC123456")));
        QTRY_COMPARE(icon(0), int(TFormScan::IconFailed));
        QCOMPARE(detail(0), QStringLiteral("Spedizione già stampata"));
        FHost->answerJson("/Labrix/Stampa", printed("S2", 1, 1, 0));
        // setFrames changes what the running camera shows, so a second code arrives without
        // reopening the screen.
        camera()->setFrames(held(QStringLiteral("DEF123456")));
        QTRY_COMPARE(icon(1), int(TFormScan::IconPrinted));
        // The Info button lives in the row's own item widget and is found there by object name.
        QTest::mouseClick(list()->itemWidget(list()->item(1))->findChild<QToolButton *>("ButtonInfo"), Qt::LeftButton);
        QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(),
                 QStringLiteral("Sped: S2 - Etic: 1 - Stmp: 1 - Da stmp: 0"));
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonOk"), Qt::LeftButton);
        QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    // A code the host answers without printing or refusing is marked as not printed, and its
    // button says so with the host's words in a message, not in the error dialog.
    void nothingPrinted_marksTheItemAndInfoButtonSaysSo()
    {
        // Status "2" is neither success nor refusal: the row gets the not-printed icon and a
        // prefixed detail, and no error dialog appears.
        FHost->answerJson("/Labrix/Stampa", R"({"Status":"2","Messaggio":"Già stampata"})");
        open(held(QStringLiteral("ABC123456")));
        QTRY_COMPARE(icon(0), int(TFormScan::IconNotPrinted));
        QCOMPARE(detail(0), QStringLiteral("Nessuna etichetta stampata: Già stampata"));
        QTest::mouseClick(list()->itemWidget(list()->item(0))->findChild<QToolButton *>("ButtonInfo"), Qt::LeftButton);
        QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(),
                 QStringLiteral("Nessuna etichetta stampata: Già stampata"));
        QVERIFY(!visibleErrorDialog());
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonOk"), Qt::LeftButton);
        QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    // Each code read is a scan: its row flashes and sounds once its print has ended.
    void eachCode_givesItsFeedbackOnItsRow()
    {
        // Four answers in turn (refusal, HTTP 500 with an HTML body, success, Status "2") are
        // expected to map to Refused, Failed, Accepted and NotDone. Each wait lets one code's
        // outcome land before the host's answer is changed for the next code.
        ScanOutcomes feedback;
        FHost->answerJson("/Labrix/Stampa", R"({"Status":"0","Messaggio":"Spedizione già stampata"})");
        open(held(QStringLiteral("ABC123456")));
        QTRY_COMPARE(feedback.outcomes().size(), 1);
        FHost->answer("/Labrix/Stampa", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        camera()->setFrames(held(QStringLiteral("DEF123456")));
        QTRY_COMPARE(feedback.outcomes().size(), 2);
        FHost->answerJson("/Labrix/Stampa", printed("S2", 1, 1, 0));
        camera()->setFrames(held(QStringLiteral("GHI123456")));
        QTRY_COMPARE(feedback.outcomes().size(), 3);
        FHost->answerJson("/Labrix/Stampa", R"({"Status":"2","Messaggio":"Già stampata"})");
        camera()->setFrames(held(QStringLiteral("JKL123456")));
        QTRY_COMPARE(feedback.outcomes().size(), 4);

        QCOMPARE(feedback.outcomes(), (QList<ScanOutcome>{ScanOutcome::Refused, ScanOutcome::Failed,
                                                          ScanOutcome::Accepted, ScanOutcome::NotDone}));
        // The widget each outcome flashed must be that row's item widget, row by row in list
        // order.
        for (int row = 0; row < 4; ++row)
            QCOMPARE(feedback.given().at(row).flashed, list()->itemWidget(list()->item(row)));
    }

    void closeAndClear_refusedWhileACodePrints()
    {
        // One frame and a 700 ms answer keep the only print pending while close is tried.
        FHost->answer("/Labrix/Stampa", json(printed("S1", 1, 1, 0), 700ms));
        open(held(QStringLiteral("ABC123456"), false, 1));
        QTRY_COMPARE(list()->count(), 1);
        const QString waiting =
            QStringLiteral("Ci sono ancora dei barcode in attesa di essere stampati:\r\nattendere la fine del processo");
        // close returns false and the screen stays visible; the reason goes through the recording
        // message box exactly once.
        QVERIFY(!FScreen->close());
        QVERIFY(FScreen->isVisible());
        QCOMPARE(FMessages->texts(), QStringList{waiting});
        QTRY_COMPARE(icon(0), int(TFormScan::IconPrinted));
        // Clearing once the queue is empty asks first, and on Yes empties the list.
        QTest::mouseClick(controlOf<QToolButton>(FScreen, QStringLiteral("ButtonClear")), Qt::LeftButton);
        QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), QStringLiteral("Azzerare la lista?"));
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonSi"), Qt::LeftButton);
        // Clearing also resets the counter label to "0" and empties the last-barcode label.
        QTRY_COMPARE(list()->count(), 0);
        QCOMPARE(label("LabelContatore"), QStringLiteral("0"));
        QCOMPARE(label("LabelBarcode"), QString());
    }

    // The clear question is opened while nothing waits, then a code is read and sent before Yes is
    // clicked. Yes then keeps the list and shows the waiting message, so pending prints are
    // checked when the answer comes and not only when Clear is clicked.
    void clearAnsweredYesWhileANewCodePrints_keepsTheList()
    {
        FHost->answer("/Labrix/Stampa", json(printed("S1", 1, 1, 0), 700ms));
        open({});
        QTest::mouseClick(controlOf<QToolButton>(FScreen, QStringLiteral("ButtonClear")), Qt::LeftButton);
        QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), 1);
        camera()->setFrames(held(QStringLiteral("ABC123456"), false, 1));
        QTRY_COMPARE(list()->count(), 1);
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonSi"), Qt::LeftButton);
        QCOMPARE(list()->count(), 1);
        QCOMPARE(FMessages->texts().size(), 1);
        QTRY_COMPARE(icon(0), int(TFormScan::IconPrinted));
    }

    // Each shape button switches layout and writes Scan_LayFocus at once ("1" for QR, "0" for
    // barcode), and the next opening starts from the stored value. The first screen is deleted
    // before reopening because openWith overwrites FScreen.
    void focusLayout_keptInTheSettingsForTheNextOpening()
    {
        open({});
        QCOMPARE(FScreen->CurrentLayout(), TFocusLayout::Barcode);
        QTest::mouseClick(controlOf<QToolButton>(FScreen, QStringLiteral("LayScanBarcodeRecShape")), Qt::LeftButton);
        QCOMPARE(ReadSetting(QStringLiteral("Scan_LayFocus")), QStringLiteral("1"));
        QVERIFY(control("LayScanQrCode")->isVisible());
        QVERIFY(!control("LayScanBarcode")->isVisible());
        QVERIFY(FScreen->close());
        delete FScreen.data();
        open({});
        QCOMPARE(FScreen->CurrentLayout(), TFocusLayout::QrCode);
        QTest::mouseClick(controlOf<QToolButton>(FScreen, QStringLiteral("LayScanQrCodeRecShape")), Qt::LeftButton);
        QCOMPARE(ReadSetting(QStringLiteral("Scan_LayFocus")), QStringLiteral("0"));
    }

    // With listaFlag set, the request carries ControlloListaUscita true. The ListaUscita in the
    // answer is written into the shared FLista the test holds, so the opener sees the host's
    // version.
    void pickList_sharedWithTheOpenerTakesTheHostsVersion()
    {
        FHost->answerJson("/Labrix/Stampa",
                          printed("S1", 1, 1, 0, R"({"ListaPrelievo":55,"Depositante":"DEP","Linea":"L1","ListaPrelievoReplica":""})"));
        open(held(QStringLiteral("ABC123456")), true);
        QTRY_COMPARE(icon(0), int(TFormScan::IconPrinted));
        QCOMPARE(FLista->FListaPrelievo, 55);
        QCOMPARE(FLista->FLinea, QStringLiteral("L1"));
        QVERIFY(FHost->lastBodyTo("/Labrix/Stampa").contains(R"("ControlloListaUscita":true)"));
    }

    // Going inactive stops the camera and becoming active restarts it. After close, neither
    // Suspended nor Active restarts it, and CameraRunning stays false.
    void applicationGoingAway_stopsTheCamera_andOnlyARunningOneRestarts()
    {
        open({});
        QVERIFY(camera()->isActive());
        FScreen->ApplicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!camera()->isActive());
        FScreen->ApplicationStateChanged(Qt::ApplicationActive);
        QVERIFY(camera()->isActive());
        // A closed scanner stays closed however often the application comes back.
        QVERIFY(FScreen->close());
        QVERIFY(!camera()->isActive());
        FScreen->ApplicationStateChanged(Qt::ApplicationSuspended);
        FScreen->ApplicationStateChanged(Qt::ApplicationActive);
        QVERIFY(!camera()->isActive());
        QVERIFY(!FScreen->CameraRunning());
    }

    // The torch lights while the camera runs; when the camera stops (the application going
    // away) its button goes off with it, and does not light a stopped camera.
    void torch_lightsWithItsButton_andGoesOffWithTheCamera()
    {
        // The torch follows the camera: going inactive unchecks its button, and a click while the
        // camera is stopped neither checks it nor lights the torch. After the camera is active
        // again, a click lights it.
        open({});
        auto *torch = controlOf<QToolButton>(FScreen, QStringLiteral("ButtonTorch"));
        QVERIFY(torch->isVisible());
        QTest::mouseClick(torch, Qt::LeftButton);
        QVERIFY(torch->isChecked());
        QVERIFY(camera()->torch());
        FScreen->ApplicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!torch->isChecked());
        QTest::mouseClick(torch, Qt::LeftButton);
        QVERIFY(!torch->isChecked());
        QVERIFY(!camera()->torch());
        FScreen->ApplicationStateChanged(Qt::ApplicationActive);
        QTest::mouseClick(torch, Qt::LeftButton);
        QVERIFY(torch->isChecked());
        QVERIFY(camera()->torch());
    }

    // The same failure text gets a different prefix depending on whether the camera failed to
    // start or stopped while running.
    void cameraFailing_saysWhyAndClosesOnceRead_data()
    {
        QTest::addColumn<bool>("whileRunning");
        QTest::addColumn<QString>("message");
        QTest::newRow("at start") << false << "Impossibile avviare la fotocamera: Camera is in use";
        QTest::newRow("while running") << true << "La fotocamera si è fermata: Camera is in use";
    }
    void cameraFailing_saysWhyAndClosesOnceRead()
    {
        QFETCH(bool, whileRunning);
        QFETCH(QString, message);
        const QString reason = QStringLiteral("Camera is in use");
        // A plain dark grey frame contains no code, so nothing is read or listed during the test.
        QImage nothingToRead(1280, 720, QImage::Format_RGB32);
        nothingToRead.fill(Qt::darkGray);
        auto failing = std::make_unique<TFakeCameraSource>(QList<QImage>{nothingToRead}, 40ms);
        // Failing before openWith makes the camera fail at start.
        if (!whileRunning)
            failing->failWith(reason);
        openWith(std::move(failing));
        if (whileRunning) {
            // Waits for a frame in ImageCamera, so the failure comes after the camera has really
            // been running.
            QTRY_VERIFY(!controlOf<QLabel>(FScreen, QStringLiteral("ImageCamera"))->pixmap().isNull());
            camera()->failWith(reason);
        }
        QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), 1);
        TTermInfoForm *dialog = openDialogs<TTermInfoForm>().constFirst();
        QCOMPARE(dialog->LabelInfo()->text(), message);
        QVERIFY(!camera()->isActive());
        QVERIFY(!FScreen->CameraRunning());
        QVERIFY(FScreen->isVisible());
        // The screen stays visible until the message is acknowledged; OK then hides the screen and
        // the dialog.
        QTest::mouseClick(buttonOf(dialog, "ButtonOk"), Qt::LeftButton);
        QTRY_VERIFY(!FScreen->isVisible());
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    // Milliseconds are printed as a plain number after the dot, while hours, minutes and seconds
    // keep two digits: 45 ms gives ".45", 8 gives ".8", and 0 gives ".0".
    void codeTime_showsMillisecondsWithoutLeadingZeros_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("45 ms") << QTime(14, 3, 7, 45) << "14:03:07.45";
        QTest::newRow("8 ms") << QTime(9, 0, 0, 8) << "09:00:00.8";
        QTest::newRow("999 ms") << QTime(23, 59, 59, 999) << "23:59:59.999";
        QTest::newRow("0 ms") << QTime(0, 0, 0, 0) << "00:00:00.0";
    }
    void codeTime_showsMillisecondsWithoutLeadingZeros()
    {
        QFETCH(QTime, time);
        QFETCH(QString, shown);
        QCOMPARE(ScanTimeText(time), shown);
    }

private:
    // The fake camera cycles the given frames every 40 ms. An empty list shows nothing until a
    // test feeds a frame or sets frames.
    void open(QList<QImage> frames, bool listaFlag = false)
    {
        openWith(std::make_unique<TFakeCameraSource>(std::move(frames), 40ms), listaFlag);
    }
    // The raw pointer is taken before the unique_ptr moves into the screen, so FCamera stays
    // usable only while the screen lives. FReads is cleared and fed from the decoded signal of the
    // first TFrameDecoder child, so it holds this opening's reads only.
    void openWith(std::unique_ptr<TFakeCameraSource> camera, bool listaFlag = false)
    {
        FCamera = camera.get();
        FScreen = new TFormScan(nullptr, std::move(camera), TLabrixModo::lbmStandard, printTarget(), FLista, listaFlag);
        FReads.clear();
        connect(FScreen->findChild<TFrameDecoder *>(), &TFrameDecoder::decoded, this,
                [this](const TDecodedBarcode &code) { FReads.append(code.text); });
        FScreen->show();
        // Waits until the window is exposed so frames, clicks and visibility checks act on a shown
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(FScreen));
    }
    // The camera shows frame once and the scanner reads it: one read a frame, so a test steps
    // the scanner read by read instead of waiting for the camera to come round.
    void showAndRead(const QImage &frame)
    {
        const qsizetype reads = FReads.size();
        camera()->feed(frame);
        // Waits for exactly one more read; a frame the decoder cannot read makes this wait time
        // out and fail the test.
        QTRY_COMPARE(FReads.size(), reads + 1);
    }
    TFakeCameraSource *camera() const { return FCamera; }

    QListWidget *list() const { return controlOf<QListWidget>(FScreen, QStringLiteral("ListView")); }
    QWidget *control(const char *name) const { return controlOf(FScreen, QLatin1String(name)); }
    QString label(const char *name) const { return controlOf<QLabel>(FScreen, QLatin1String(name))->text(); }
    // Returns -1 for a row not listed yet, so a QTRY_COMPARE on a future row keeps retrying
    // instead of using a null item.
    int icon(int row) const
    {
        return row < list()->count() ? list()->item(row)->data(TFormScan::RoleIcon).toInt() : -1;
    }
    // Has no such guard, so it is called only after the row exists.
    QString detail(int row) const { return list()->item(row)->data(TFormScan::RoleDetail).toString(); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    std::shared_ptr<TLabrixListaUscita> FLista;
    // A QPointer, so cleanup and the tests can tell when the screen has already been destroyed.
    QPointer<TFormScan> FScreen;
    // Not owned: the screen holds the camera, and this is refreshed on each openWith.
    TFakeCameraSource *FCamera = nullptr;
    QStringList FReads; // every code the scanner has read, listed or not
};

QTEST_MAIN(TestFormScan)
#include "tst_formscan.moc"
