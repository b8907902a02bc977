/*
 * Drives the two goods-in screens, TInColliClassPForm and TInColliClassMForm, through their scan
 * steps against a LoopbackHost that answers each step's path with canned JSON. init points the Url
 * setting at that host, preloads accepted answers for every step of both flavours and logs in, so
 * each test overrides only the answer it studies. Tests open a screen with open, move it forward
 * with walkTo, scan with ScanInto, then check the page index, labels, session fields, posted
 * bodies and dialogs. The helpers look up controls by frame and object name inside FScreen, so
 * pointing FScreen at another screen redirects every lookup.
 */
#include "CounterButton.h"
#include "ErrorDialogs.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "Scanner.h"
#include "ScannedCodesGrid.h"
#include "SettingsStore.h"
#include "TInColliClassForm.h"
#include "TTermInfo3Form.h"
#include "TTermInfoForm.h"
#include "TerminalError.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Accepted document answer (Status "1"). Its depositor, date, number and piece count show on the
// document summary. Tests swap the "Sospeso":1 text or the depositor name with QByteArray::replace
// to get variants.
const QByteArray docAccepted =
    R"({"Status":"1","Messaggio":"","CodiceDepositante":"ROSSI","DataDoc":"12/03/2025","NumeroDoc":"DDT-7",)"
    R"("NumeroPezzi":1234,"Sospeso":1,"RifDocSol":"RIF9","CausaleDocSol":"C","DestinatarioCorrente":"D",)"
    R"("CodiceFornitoreProvenienzaDocSol":"F","CodiceClienteProvenienzaDocSol":"K"})";
// Accepted pallet answer. SegnaPallet goes to the summary label, Pallet and Posizione go into the
// session, and the message is shown as is.
const QByteArray palletAccepted = R"({"Status":"1","Messaggio":"Pallet nuovo, creato ora","SegnaPallet":"P1001",)"
                                  R"("PalletPresente":false,"Posizione":"BAIA01","Pallet":"100001"})";
// Accepted product-package answer. Its message is expected word for word in LabelProdColloPresente
// on the product summary.
const QByteArray prodAccepted = R"({"Status":"1","Messaggio":"Prodotto MAGLIA01: 12 colli attesi","ProdColloPresente":true})";

// Builds an accepted package answer. ProdCollo and Taglia are fixed to HOST and XX so tests can
// show the labels come from the scanned code instead.
QByteArray colloAccepted(int scansionati, int attesi, const char *tipo = "")
{
    // Note the argument order: %1 is attesi and %2 is scansionati. For example,
    // colloAccepted(1233, 1234) yields ColliAttesi 1234 and ColliScansionati 1233. An empty tipo
    // sends TipoNumIngClassSuP as "".
    return QStringLiteral(R"({"Status":"1","Messaggio":"","ProdCollo":"HOST","Taglia":"XX","ColliAttesi":%1,)"
                          R"("ColliScansionati":%2,"TipoNumIngClassSuP":"%3","ColloSolCompatibile":""})")
        .arg(attesi)
        .arg(scansionati)
        .arg(QLatin1StringView(tipo))
        .toUtf8();
}

// Refusal answer (Status "0"). Its Messaggio is expected verbatim in the step's dialog.
const QByteArray refused = R"({"Status":"0","Messaggio":"Codice sconosciuto"})";
// Text expected when the host's body is empty or the JSON literal null.
const QString noAnswer = u"Nessuna risposta dal server: ripetere la lettura."_s;

// P selects TInColliClassPForm and the /InColli/ClassP paths; M selects TInColliClassMForm and
// /InColli/ClassM.
enum Flavour { P, M };

// The page of each step in each flavour.
int pageOf(Flavour flavour, const char *step)
{
    static const QStringList p{u"doc"_s, u"docOk"_s, u"pallet"_s, u"palletOk"_s, u"colli"_s};
    static const QStringList m{u"doc"_s, u"docOk"_s, u"pallet"_s, u"palletOk"_s, u"prod"_s, u"prodOk"_s, u"colli"_s};
    return int((flavour == P ? p : m).indexOf(QLatin1String(step)));
}

} // namespace

// Classic goods in, flavours P and M: the operator scans a document, a pallet, (M: a
// product-package,) then packages; the host decides at each step and counts the packages.
class TestInColliClass : public QObject
{
    Q_OBJECT

private slots:
    // Italian is set as the default locale once for the whole run. Locale-dependent formatting
    // would then write 1234 as 1.234, so the package count label check can tell plain numbers
    // apart.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    // Each test gets a fresh home, message box recorder and host, created before the login and
    // before any screen is opened.
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FHost = std::make_unique<LoopbackHost>();
        // Stores the loopback host's address as the Url setting, so the screens' requests reach
        // FHost, where requestsTo and posted read them back.
        WriteSetting(QStringLiteral("Url"), FHost->url());
        // "/user/lingue" is answered with an empty object.
        FHost->answerJson("/user/lingue", "{}");
        // Both flavours get the same four accepted answers, so walkTo can pass through any step
        // without each test setting them up.
        for (const char *flavour : {"/InColli/ClassP", "/InColli/ClassM"}) {
            const QByteArray base(flavour);
            FHost->answerJson(base + "/InputDoc", docAccepted);
            FHost->answerJson(base + "/InputPallet", palletAccepted);
            FHost->answerJson(base + "/InputProdCollo", prodAccepted);
            // By default the package answer says 1 of 4 scanned.
            FHost->answerJson(base + "/InputCollo", colloAccepted(1, 4));
        }
        // Logs in for company D01, the same value every posted body is expected to carry as Ditta.
        LogInForTest(QStringLiteral("D01"));
    }
    // Tears down in order: the screen first (deleting a QPointer that is already null does
    // nothing), then the host, the recorder, the home and the session. QTRY_VERIFY keeps
    // processing events until every top-level widget is gone, dialogs included, so nothing carries
    // over into the next test.
    void cleanup()
    {
        delete FScreen.data();
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // One row per flavour: window title, the stacked widget's object name and its page names in
    // order.
    void screens_haveTheirFlavoursNames_data()
    {
        QTest::addColumn<int>("flavour");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tabControl");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("P") << int(P) << u"InColliClassP"_s << u"TabControlInColliClassP"_s
                           << QStringList{u"TabInColliClassPInputDoc"_s, u"TabInColliClassPInputDocOk"_s,
                                          u"TabInColliClassPInputPallet"_s, u"TabInColliClassPInputPalletOk"_s,
                                          u"TabInColliClassPInputColli"_s};
        QTest::newRow("M") << int(M) << u"InColliClassM"_s << u"TabControlInColliClassM"_s
                           << QStringList{u"TabInColliClassMInputDoc"_s,       u"TabInColliClassMInputDocOk"_s,
                                          u"TabInColliClassMInputPallet"_s,    u"TabInColliClassMInputPalletOk"_s,
                                          u"TabInColliClassMInputProdCollo"_s, u"TabInColliClassMInputProdColloOk"_s,
                                          u"TabInColliClassMInputColli"_s};
    }
    // Besides the names, checks that a new screen starts on page 0 with focus in the document
    // edit. ServerPath is the caption without its first seven characters, so
    // "InColliClassP".mid(7) gives "ClassP".
    void screens_haveTheirFlavoursNames()
    {
        QFETCH(int, flavour);
        QFETCH(QString, caption);
        QFETCH(QString, tabControl);
        QFETCH(QStringList, pages);
        open(Flavour(flavour));

        QCOMPARE(FScreen->windowTitle(), caption);
        auto *tabs = FScreen->findChild<QStackedWidget *>(tabControl);
        QVERIFY(tabs);
        QStringList names;
        for (int i = 0; i < tabs->count(); ++i)
            names.append(tabs->widget(i)->objectName());
        QCOMPARE(names, pages);
        QCOMPARE(page(), 0);
        QCOMPARE(QApplication::focusWidget(), edit("InColliInputDocForm", "EditDoc"));
        // The first request the screen sends carries Progetto 532 and a Situazione of 10 for P and
        // 9 for M.
        QCOMPARE(FScreen->Sessione().ServerPath, caption.mid(7));
        // the screen's texts are its flavour's table
        QCOMPARE(FHost->requests().constFirst().body,
                 QByteArray(R"({"Progetto":532,"Situazione":)") + (flavour == P ? "10" : "9") +
                     R"(,"UtenteId":7,"Ditta":"D01"})");
    }

    // The Sospeso value picks the suspended-goods label: 1 shows "Merce sospesa", while 0 and 2
    // leave the label empty.
    void documentAccepted_isKeptAndSummarised_data()
    {
        QTest::addColumn<int>("flavour");
        QTest::addColumn<int>("sospeso");
        QTest::addColumn<QString>("merceSospesa");
        QTest::newRow("P, suspended goods") << int(P) << 1 << u"Merce sospesa"_s;
        QTest::newRow("M, suspended goods") << int(M) << 1 << u"Merce sospesa"_s;
        QTest::newRow("P, Sospeso 0") << int(P) << 0 << QString();
        QTest::newRow("P, Sospeso 2") << int(P) << 2 << QString();
    }
    // Patches only the Sospeso value of the document answer for the flavour being tested, then
    // scans a code with spaces and a slash.
    void documentAccepted_isKeptAndSummarised()
    {
        QFETCH(int, flavour);
        QFETCH(int, sospeso);
        QFETCH(QString, merceSospesa);
        const QByteArray path = flavour == P ? "/InColli/ClassP/InputDoc" : "/InColli/ClassM/InputDoc";
        FHost->answerJson(path, QByteArray(docAccepted).replace("\"Sospeso\":1", QByteArray("\"Sospeso\":" + QByteArray::number(sospeso))));
        open(Flavour(flavour));

        ScanInto(edit("InColliInputDocForm", "EditDoc"), u" doc/1 "_s);

        // The scan is sent untrimmed, spaces included. The posted JSON writes the slash escaped as
        // \/.
        QCOMPARE(posted(path), QByteArray(R"({"SegnaDoc":" doc\/1 ","UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(page(), 1);
        QCOMPARE(text("InColliInputDocOkForm", "LabelDepositante"), u"Depositante: ROSSI"_s);
        QCOMPARE(text("InColliInputDocOkForm", "LabelDataDDT"), u"Data DDT: 12/03/2025"_s);
        QCOMPARE(text("InColliInputDocOkForm", "LabelNumeroDDT"), u"Numero DDT: DDT-7"_s);
        QCOMPARE(text("InColliInputDocOkForm", "LabelColli"), u"Colli: 1234"_s);
        QCOMPARE(text("InColliInputDocOkForm", "LabelMerceSospesa"), merceSospesa);
        // The session keeps the raw scan plus the host's depositor, date, number and RifDocSol.
        // Later steps post these values back.
        const TSessioneInColliInput &s = FScreen->Sessione();
        QCOMPARE(s.SegnaDoc, u" doc/1 "_s);
        QCOMPARE(s.CodiceDepositante, u"ROSSI"_s);
        QCOMPARE(s.DataDdt, u"12/03/2025"_s);
        QCOMPARE(s.NDdt, u"DDT-7"_s);
        QCOMPARE(s.RifDocSol, u"RIF9"_s);
    }

    // An empty scan still goes to the host, with SegnaDoc "".
    void emptyDocument_isStillAskedFor()
    {
        open(P);
        ScanInto(edit("InColliInputDocForm", "EditDoc"), QString());
        QCOMPARE(posted("/InColli/ClassP/InputDoc"), QByteArray(R"({"SegnaDoc":"","UtenteId":7,"Ditta":"D01"})"));
    }

    // The pallet summary's forward button is labelled by flavour: P goes on to the packages, M
    // goes to the product-package step.
    void palletAccepted_sendsNoDocumentNumberAndLeadsOnByFlavour_data()
    {
        QTest::addColumn<int>("flavour");
        QTest::addColumn<QString>("forward");
        QTest::addColumn<QString>("nextStep");
        QTest::newRow("P: to the packages") << int(P) << u"Ingresso colli"_s << u"colli"_s;
        QTest::newRow("M: to the product-package") << int(M) << u"Sel. Prod. Col."_s << u"prod"_s;
    }
    // The pallet request carries the depositor from the document answer, while NumeroDoc is sent
    // empty even though the document answer had DDT-7.
    void palletAccepted_sendsNoDocumentNumberAndLeadsOnByFlavour()
    {
        QFETCH(int, flavour);
        QFETCH(QString, forward);
        QFETCH(QString, nextStep);
        const Flavour f = Flavour(flavour);
        open(f);
        ScanInto(edit("InColliInputDocForm", "EditDoc"), u"DOC1"_s);
        click("InColliInputDocOkForm", "ButtonSelPallet");
        QCOMPARE(page(), 2);
        QCOMPARE(QApplication::focusWidget(), edit("InColliInputPalletForm", "EditPallet"));

        ScanInto(edit("InColliInputPalletForm", "EditPallet"), u"p1001"_s);

        QCOMPARE(posted(flavour == P ? "/InColli/ClassP/InputPallet" : "/InColli/ClassM/InputPallet"),
                 QByteArray(R"({"SegnaPallet":"p1001","ClienteDepositante":"ROSSI","NumeroDoc":"","UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(page(), 3);
        // The summary shows the host's SegnaPallet P1001, while the session keeps the operator's
        // scan p1001 as typed.
        QCOMPARE(text("InColliInputPalletOkForm", "LabelDepositante"), u"ROSSI"_s);
        QCOMPARE(text("InColliInputPalletOkForm", "LabelPallet"), u"P1001"_s);
        QCOMPARE(text("InColliInputPalletOkForm", "LabelPalletPresente"), u"Pallet nuovo, creato ora"_s);
        QCOMPARE(FScreen->Sessione().SegnaPallet, u"p1001"_s);
        QCOMPARE(FScreen->Sessione().Pallet, u"100001"_s);
        QCOMPARE(FScreen->Sessione().Posizione, u"BAIA01"_s);
        QCOMPARE(frameControl<QPushButton>("InColliInputPalletOkForm", "ButtonIngressoColli")->text(), forward);

        click("InColliInputPalletOkForm", "ButtonIngressoColli");
        // nextStep becomes a page index through pageOf, giving 4 for P and 4 for M ("prod").
        QCOMPARE(page(), pageOf(f, nextStep.toLatin1().constData()));
    }

    // A success with an empty Messaggio must clear the label rather than leave old text in it.
    void palletSuccessWithoutMessage_leavesTheLabelEmpty()
    {
        FHost->answerJson("/InColli/ClassP/InputPallet", QByteArray(palletAccepted).replace("Pallet nuovo, creato ora", ""));
        open(P);
        ScanInto(edit("InColliInputDocForm", "EditDoc"), u"DOC1"_s);
        click("InColliInputDocOkForm", "ButtonSelPallet");
        ScanInto(edit("InColliInputPalletForm", "EditPallet"), u"P1001"_s);
        QCOMPARE(text("InColliInputPalletOkForm", "LabelPalletPresente"), QString());
    }

    // M only. After the pallet, focus lands in the product-package edit, and the request carries
    // the session's pallet and depositor plus fixed values for the remaining members.
    void productPackageAccepted_sendsItsConstantsAndSummarises()
    {
        open(M);
        toPallet();
        click("InColliInputPalletOkForm", "ButtonIngressoColli");
        QCOMPARE(QApplication::focusWidget(), edit("InColliInputProdColloForm", "EditProdCollo"));

        ScanInto(edit("InColliInputProdColloForm", "EditProdCollo"), u"MAGLIA01"_s);

        QCOMPARE(posted("/InColli/ClassM/InputProdCollo"),
                 QByteArray(R"({"ProdottoCollo":"MAGLIA01","SegnaPallet":"P1001","ClienteDepositante":"ROSSI",)"
                            R"("CodicePallet":"","Barcode16_InAggiunta":false,"Opzione20":false,"Modalita":"",)"
                            R"("UtenteId":7,"Ditta":"D01"})"));
        // Page 5 is the product summary. Its own edit takes the focus, so the next scan can be
        // typed straight into it.
        QCOMPARE(page(), 5);
        QCOMPARE(QApplication::focusWidget(), edit("InColliInputProdColloOkForm", "EditProdCollo"));
        QCOMPARE(text("InColliInputProdColloOkForm", "LabelDepositante"), u"ROSSI"_s);
        QCOMPARE(text("InColliInputProdColloOkForm", "LabelPallet"), u"P1001"_s);
        QCOMPARE(text("InColliInputProdColloOkForm", "LabelProdColloPresente"), u"Prodotto MAGLIA01: 12 colli attesi"_s);
        QCOMPARE(FScreen->Sessione().ProdottoCollo, u"MAGLIA01"_s);

        // Enter in the summary's edit leads on, as its button does.
        QTest::keyClick(edit("InColliInputProdColloOkForm", "EditProdCollo"), Qt::Key_Return);
        QCOMPARE(page(), 6);
        QCOMPARE(QApplication::focusWidget(), edit("InColliInputColliForm", "EditCollo"));
        // The product chosen in the previous step travels with every package request.
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"C1"_s);
        QVERIFY(posted("/InColli/ClassM/InputCollo").contains(R"("ProdottoCollo":"MAGLIA01")"));
    }

    // A package scanned into the summary's edit is the first package: the package step takes
    // it as its own scan. Coming back to the summary finds the edit empty.
    void packageScannedOnTheSummary_isThePackagesFirstScan()
    {
        // walkTo stops on the product summary. The package answer is then set to 1 of 12.
        open(M);
        walkTo(M, u"prodOk"_s);
        FHost->answerJson("/InColli/ClassM/InputCollo", colloAccepted(1, 12));

        ScanInto(edit("InColliInputProdColloOkForm", "EditProdCollo"), u"PKGMAGLIA01-M-0001"_s);

        // QTRY_COMPARE retries while events are processed, so the package request may arrive after
        // ScanInto returns.
        QTRY_COMPARE(requestsTo("/InColli/ClassM/InputCollo"), 1);
        QVERIFY(posted("/InColli/ClassM/InputCollo").contains(R"("Barcode":"PKGMAGLIA01-M-0001")"));
        QCOMPARE(page(), 6);
        // The code is handled exactly like a scan on the package page: it is listed, counted and
        // sent as Barcode, and both edits end up empty.
        QCOMPARE(grid()->rows(), QStringList{u"PKGMAGLIA01-M-0001"_s});
        QCOMPARE(counter()->text(), u"1"_s);
        QCOMPARE(edit("InColliInputColliForm", "EditCollo")->text(), QString());
        QCOMPARE(edit("InColliInputProdColloOkForm", "EditProdCollo")->text(), QString());
    }

    // Text typed into the summary edit without Enter must not survive going back with Annulla and
    // accepting the product again.
    void summaryShownAgain_startsWithAnEmptyEdit()
    {
        open(M);
        walkTo(M, u"prodOk"_s);
        QTest::keyClicks(edit("InColliInputProdColloOkForm", "EditProdCollo"), u"PKG"_s);
        click("InColliInputProdColloOkForm", "ButtonAnnulla");
        ScanInto(edit("InColliInputProdColloForm", "EditProdCollo"), u"MAGLIA01"_s);
        QCOMPARE(page(), 5);
        QCOMPARE(edit("InColliInputProdColloOkForm", "EditProdCollo")->text(), QString());
    }

    // Each row starts on one step, presses one button and names the step expected afterwards. None
    // of these moves may contact the host.
    void buttons_moveBetweenTheSteps_data()
    {
        QTest::addColumn<int>("flavour");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("to"); // empty: the screen closes
        QTest::newRow("document Annulla") << int(P) << u"doc"_s << u"InColliInputDocForm"_s << u"ButtonAnnulla"_s << QString();
        QTest::newRow("document summary Annulla") << int(P) << u"docOk"_s << u"InColliInputDocOkForm"_s << u"ButtonAnnulla"_s << u"doc"_s;
        QTest::newRow("pallet Annulla") << int(P) << u"pallet"_s << u"InColliInputPalletForm"_s << u"ButtonAnnulla"_s << u"doc"_s;
        QTest::newRow("pallet summary Annulla") << int(P) << u"palletOk"_s << u"InColliInputPalletOkForm"_s << u"ButtonAnnulla"_s << u"pallet"_s;
        // In M, Annulla on the product-package step goes back to the document, not to the pallet.
        QTest::newRow("M product-package Annulla goes to the document")
            << int(M) << u"prod"_s << u"InColliInputProdColloForm"_s << u"ButtonAnnulla"_s << u"doc"_s;
        QTest::newRow("M product summary Annulla") << int(M) << u"prodOk"_s << u"InColliInputProdColloOkForm"_s << u"ButtonAnnulla"_s << u"prod"_s;
        QTest::newRow("M product summary forward") << int(M) << u"prodOk"_s << u"InColliInputProdColloOkForm"_s << u"ButtonIngressoColli"_s << u"colli"_s;
    }
    // Walks to the starting step, checks the page is right, and records the request count before
    // clicking.
    void buttons_moveBetweenTheSteps()
    {
        QFETCH(int, flavour);
        QFETCH(QString, from);
        QFETCH(QString, frame);
        QFETCH(QString, button);
        QFETCH(QString, to);
        const Flavour f = Flavour(flavour);
        open(f);
        walkTo(f, from);
        QCOMPARE(page(), pageOf(f, from.toLatin1().constData()));
        const qsizetype sent = FHost->requestCount();

        QTest::mouseClick(frameControl<QPushButton>(frame.toLatin1().constData(), button.toLatin1().constData()),
                          Qt::LeftButton);

        // Without a target step the screen must close. QPointer turns null once the form is
        // destroyed, and QTRY_VERIFY waits for that.
        if (to.isEmpty()) {
            QTRY_VERIFY(!FScreen);
        } else {
            QCOMPARE(page(), pageOf(f, to.toLatin1().constData()));
        }
        // Moving between steps, or closing, sends no request at all.
        QCOMPARE(FHost->requestCount(), sent);
    }

    // P package step. The request gathers every session value collected so far; members no step
    // has filled are sent as "", 0 or false.
    void packageAccepted_sendsAllMembersAndCounts()
    {
        open(P);
        toPackages(P);
        QCOMPARE(text("InColliInputColliForm", "LabelDepositante"), u"ROSSI"_s);
        QCOMPARE(text("InColliInputColliForm", "LabelPallet"), u"P1001"_s);
        FHost->answerJson("/InColli/ClassP/InputCollo", colloAccepted(1233, 1234));

        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"PKGPRODOTTO1-S42-0001"_s);

        // DataDdt is the document date with its slashes escaped by the JSON writer. NumeroPezzi is
        // 0 here, not the document's 1234.
        QCOMPARE(posted("/InColli/ClassP/InputCollo"),
                 QByteArray(R"({"SegnaDoc":"DOC1","SegnaPallet":"P1001","Pallet":"100001","Barcode":"PKGPRODOTTO1-S42-0001",)"
                            R"("ClienteDepositante":"ROSSI","Posizione":"BAIA01","NDdt":"DDT-7","DataDdt":"12\/03\/2025",)"
                            R"("ProdottoCollo":"","RifDocSol":"RIF9","DocEntrataCodice":"","ProdottoColloCodice":"",)"
                            R"("OrdineCodice":"","NumeroPezzi":0,"BarcodeINuovo":"","Modalita":"","BarcodeEAN":"",)"
                            R"("UtenteId":7,"Ditta":"D01"})"));
        // After an accepted scan the page stays on the packages, the edit is cleared, the counter
        // reads 1 and the code is listed.
        QCOMPARE(page(), 4);
        QCOMPARE(edit("InColliInputColliForm", "EditCollo")->text(), QString());
        QCOMPARE(counter()->text(), u"1"_s);
        QCOMPARE(grid()->rows(), QStringList{u"PKGPRODOTTO1-S42-0001"_s});
        // the parts of the scanned code, not the host's ProdCollo and Taglia
        QCOMPARE(text("InColliInputColliForm", "LabelProdCollo"), u"Prodotto collo: PRODOTTO1"_s);
        QCOMPARE(text("InColliInputColliForm", "LabelTaglia"), u"Taglia: S42"_s);
        // plain numbers, no thousands separator
        QCOMPARE(text("InColliInputColliForm", "LabelTotColliSparati"), u"Tot colli sparati: 1233 su 1234 previsti"_s);
        // The session takes both counts from the answer: 1233 scanned and 1234 expected.
        QCOMPARE(FScreen->Sessione().ColliScansionati, 1233);
        QCOMPARE(FScreen->Sessione().ColliAttesi, 1234);
    }

    // A code is stored whole however long it is, so that it is refused whole the second time.
    void sameCodeTwice_isRefusedWithoutAskingTheHost_data()
    {
        // The long row has 100 identical digits, so its upper and lower case forms are the same
        // string.
        QTest::addColumn<QString>("code");
        QTest::newRow("short") << u"C1"_s;
        QTest::newRow("longer than 64 characters") << QString(100, u'7');
    }
    // A second scan of a listed code is refused locally with "Collo già sparato". The request
    // count stays at 1, the edit is cleared, and the counter and list do not change.
    void sameCodeTwice_isRefusedWithoutAskingTheHost()
    {
        QFETCH(QString, code);
        open(P);
        toPackages(P);
        ScanInto(edit("InColliInputColliForm", "EditCollo"), code);
        QCOMPARE(requestsTo("/InColli/ClassP/InputCollo"), 1);

        ScanInto(edit("InColliInputColliForm", "EditCollo"), code);

        QCOMPARE(requestsTo("/InColli/ClassP/InputCollo"), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), u"Collo già sparato"_s);
        QCOMPARE(edit("InColliInputColliForm", "EditCollo")->text(), QString());
        QCOMPARE(counter()->text(), u"1"_s);
        QCOMPARE(grid()->rows(), QStringList{code});
        // a code that differs only in case is another package
        ScanInto(edit("InColliInputColliForm", "EditCollo"), code.toLower() == code ? code.toUpper() : code.toLower());
        // Worked cases: "C1" lowers to "c1", a new code, so a second request is sent (2). The
        // digit string lowers to itself, so it is refused again and the count stays 1.
        QCOMPARE(requestsTo("/InColli/ClassP/InputCollo"), code == u"C1"_s ? 2 : 1);
    }

    // Each row sets one step's answer to a refusal or to no usable answer. passwordConfirmed true
    // means the message is expected in a TTermInfo3Form and no TTermInfoForm is open; false means
    // the reverse.
    void refusals_appearInTheirStepsDialog_data()
    {
        QTest::addColumn<int>("flavour");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("passwordConfirmed");
        QTest::addColumn<QString>("shown");

        QTest::newRow("document refused") << int(P) << u"doc"_s << QByteArray("/InColli/ClassP/InputDoc") << refused << false << u"Codice sconosciuto"_s;
        // An empty body and the body "null" both lead to the same no-answer text.
        QTest::newRow("document, no answer") << int(P) << u"doc"_s << QByteArray("/InColli/ClassP/InputDoc") << QByteArray() << false << noAnswer;
        QTest::newRow("pallet refused") << int(P) << u"pallet"_s << QByteArray("/InColli/ClassP/InputPallet") << refused << true << u"Codice sconosciuto"_s;
        QTest::newRow("pallet, no answer") << int(M) << u"pallet"_s << QByteArray("/InColli/ClassM/InputPallet") << QByteArray("null") << false << noAnswer;
        QTest::newRow("product-package refused") << int(M) << u"prod"_s << QByteArray("/InColli/ClassM/InputProdCollo") << refused << true << u"Codice sconosciuto"_s;
        QTest::newRow("product-package, no answer") << int(M) << u"prod"_s << QByteArray("/InColli/ClassM/InputProdCollo") << QByteArray() << false << noAnswer;
        QTest::newRow("package refused") << int(P) << u"colli"_s << QByteArray("/InColli/ClassP/InputCollo") << refused << false << u"Codice sconosciuto"_s;
        QTest::newRow("package, no answer") << int(M) << u"colli"_s << QByteArray("/InColli/ClassM/InputCollo") << QByteArray() << false << noAnswer;
    }
    // Copies the session before the scan so the fields can be compared unchanged afterwards.
    void refusals_appearInTheirStepsDialog()
    {
        QFETCH(int, flavour);
        QFETCH(QString, step);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, passwordConfirmed);
        QFETCH(QString, shown);
        const Flavour f = Flavour(flavour);
        open(f);
        walkTo(f, step);
        const TSessioneInColliInput before = FScreen->Sessione();
        FHost->answerJson(path, body);
        // Relies on each step leaving focus in its own scan edit, so one code path covers every
        // step.
        QLineEdit *scan = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(scan);

        ScanInto(scan, u"X1"_s);

        // Exactly one request, the page stays put and the edit is emptied, whatever the answer
        // was.
        QCOMPARE(requestsTo(path.constData()), 1);
        QCOMPARE(page(), pageOf(f, step.toLatin1().constData()));
        QCOMPARE(scan->text(), QString());
        if (passwordConfirmed) {
            QCOMPARE(openDialogs<TTermInfoForm>().size(), 0);
            QCOMPARE(openDialogs<TTermInfo3Form>().size(), 1);
            QCOMPARE(openDialogs<TTermInfo3Form>().constFirst()->LabelInfo()->text(), shown);
        } else {
            QCOMPARE(openDialogs<TTermInfo3Form>().size(), 0);
            QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
            QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), shown);
        }
        // nothing stored, nothing counted
        const TSessioneInColliInput &after = FScreen->Sessione();
        QCOMPARE(after.SegnaDoc, before.SegnaDoc);
        QCOMPARE(after.SegnaPallet, before.SegnaPallet);
        QCOMPARE(after.ProdottoCollo, before.ProdottoCollo);
        QCOMPARE(after.ColliScansionati, before.ColliScansionati);
        // Only the package step keeps a counter and a list, so only it is checked for these.
        if (step == u"colli"_s) {
            QCOMPARE(counter()->text(), u"0"_s);
            QCOMPARE(grid()->count(), 0);
            // refused codes are not in the table: the same code goes to the host again
            FHost->answerJson(path, colloAccepted(1, 4));
            ScanInto(scan, u"X1"_s);
            QCOMPARE(requestsTo(path.constData()), 2);
            QCOMPARE(counter()->text(), u"1"_s);
        }
    }

    // A failed exchange ends the scan with the error dialog; the code stays in the edit and
    // nothing is counted.
    void transportFailure_showsErrorAndKeepsTheScan()
    {
        open(P);
        toPackages(P);
        // The host replies with HTTP 500 and an HTML body, which is not a JSON answer.
        FHost->answer("/InColli/ClassP/InputCollo", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        QLineEdit *collo = edit("InColliInputColliForm", "EditCollo");
        QTest::keyClicks(collo, u"C1"_s);

        // Enter sends the scan. Plain keyClicks without Enter would send nothing.
        QTest::keyClick(collo, Qt::Key_Return);

        QVERIFY(visibleErrorDialog());
        // QVERIFY2 prints the dialog text if it lacks the status code.
        QVERIFY2(visibleErrorDialog()->text().contains(u"HTTP 500"_s), qPrintable(visibleErrorDialog()->text()));
        visibleErrorDialog()->close();

        QCOMPARE(collo->text(), u"C1"_s);
        // The failed code stays in the edit but fully selected, so the next scan overwrites it.
        QCOMPARE(collo->selectedText(), u"C1"_s); // the next scan takes its place
        QCOMPARE(counter()->text(), u"0"_s);
        QCOMPARE(grid()->count(), 0);
        QCOMPARE(FScreen->Sessione().ColliScansionati, 0);
    }

    // Typing and Tab must not submit: only Enter sends a scan.
    void keysOtherThanEnter_sendNothing()
    {
        open(P);
        QTest::keyClicks(edit("InColliInputDocForm", "EditDoc"), u"DOC1234567890"_s);
        QTest::keyClick(edit("InColliInputDocForm", "EditDoc"), Qt::Key_Tab);
        QCOMPARE(requestsTo("/InColli/ClassP/InputDoc"), 0);
    }

    // Codes such as PKGPRODOTTO1-S42-0001 carry a product (PRODOTTO1) and a size (S42). A later
    // package whose product or size differs from the first turns the counter red. The rows show
    // that one differing character in the product is enough, that red stays for later matching
    // codes, that codes of only the short forms listed are never compared, and that a
    // TipoNumIngClassSuP of "1" in every answer turns the check off while "0" leaves it on.
    void productAndSizeCheck_turnsTheCounterRed_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QByteArray>("tipo"); // TipoNumIngClassSuP of every answer
        QTest::addColumn<bool>("red");

        const QString first = u"PKGPRODOTTO1-S42-0001"_s;
        QTest::newRow("same product and size") << QStringList{first, u"PKGPRODOTTO1-S42-0002"_s} << QByteArray() << false;
        QTest::newRow("product differs") << QStringList{first, u"PKGPRODOTTO2-S42-0002"_s} << QByteArray() << true;
        QTest::newRow("character 5 differs") << QStringList{first, u"PKGPXODOTTO1-S42-0002"_s} << QByteArray() << true;
        QTest::newRow("size differs") << QStringList{first, u"PKGPRODOTTO1-S44-0002"_s} << QByteArray() << true;
        QTest::newRow("red stays for later matching packages")
            << QStringList{first, u"PKGPRODOTTO2-S42-0002"_s, u"PKGPRODOTTO1-S42-0003"_s} << QByteArray() << true;
        // None of these three codes has the full product-size-serial form, so no comparison takes
        // place.
        QTest::newRow("short codes only: nothing to compare")
            << QStringList{u"PKGPRODOTTO1"_s, u"PKGPRODOTTO2"_s, u"PKGPRODOTTO3-S4"_s} << QByteArray() << false;
        // Once a full code has set the reference, a short code counts as different.
        QTest::newRow("short code after a long one") << QStringList{first, u"PKGPRODOTTO1"_s} << QByteArray() << true;
        QTest::newRow("check off by the host") << QStringList{first, u"PKGPRODOTTO2-S44-0002"_s} << QByteArray("1") << false;
        QTest::newRow("other value keeps the check on") << QStringList{first, u"PKGPRODOTTO2-S44-0002"_s} << QByteArray("0") << true;
    }
    void productAndSizeCheck_turnsTheCounterRed()
    {
        QFETCH(QStringList, codes);
        QFETCH(QByteArray, tipo);
        QFETCH(bool, red);
        open(P);
        toPackages(P);
        // One answer serves every scan, so tipo applies to each package.
        FHost->answerJson("/InColli/ClassP/InputCollo", colloAccepted(1, 9, tipo.constData()));
        // The colour before any scan is the expected colour when the check stays quiet.
        const QColor initial = counter()->textColor();

        for (const QString &code : std::as_const(codes))
            ScanInto(edit("InColliInputColliForm", "EditCollo"), code);

        // Every code in a row is distinct and accepted, so the counter equals the number of codes.
        QCOMPARE(counter()->text(), QString::number(codes.size()));
        QCOMPARE(counter()->textColor(), red ? CounterButton::Red : initial);
    }

    // The counter button starts counting and the check afresh; the codes taken in stay, so a
    // code already in the list is still refused.
    void counterButton_resetsCountAndCheckButNotTheList()
    {
        // Two different products make the counter red before the reset.
        open(P);
        toPackages(P);
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"PKGPRODOTTO1-S42-0001"_s);
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"PKGPRODOTTO2-S42-0002"_s);
        QCOMPARE(counter()->textColor(), CounterButton::Red);

        // Pressing the counter sets it to 0 and green, puts focus back on the edit, and keeps both
        // listed codes.
        QTest::mouseClick(counter(), Qt::LeftButton);

        QCOMPARE(counter()->text(), u"0"_s);
        QCOMPARE(counter()->textColor(), CounterButton::Green);
        QCOMPARE(QApplication::focusWidget(), edit("InColliInputColliForm", "EditCollo"));
        QCOMPARE(grid()->count(), 2);
        // The first code is still listed, so it is refused without a third request.
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"PKGPRODOTTO1-S42-0001"_s);
        QCOMPARE(requestsTo("/InColli/ClassP/InputCollo"), 2);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), u"Collo già sparato"_s);
        openDialogs<TTermInfoForm>().constFirst()->close();
        // the next package sets the product again: the second product now matches
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"PKGPRODOTTO2-S42-0003"_s);
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"PKGPRODOTTO2-S42-0004"_s);
        QCOMPARE(counter()->text(), u"2"_s);
        QCOMPARE(counter()->textColor(), CounterButton::Green);
    }

    // New codes go in above the selection. With no selection each code lands on top, giving C, B,
    // A.
    void newCode_goesInAtTheSelectedRow()
    {
        open(P);
        toPackages(P);
        for (const QString &code : {u"A"_s, u"B"_s, u"C"_s})
            ScanInto(edit("InColliInputColliForm", "EditCollo"), code);
        QCOMPARE(grid()->rows(), (QStringList{u"C"_s, u"B"_s, u"A"_s}));

        // Row 2 holds A. After clicking it, D goes in at index 2, pushing A down to 3, and D
        // becomes the current row.
        const QRect row2 = grid()->visualRect(grid()->model()->index(2, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, row2.center());
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"D"_s);

        QCOMPARE(grid()->rows(), (QStringList{u"C"_s, u"B"_s, u"D"_s, u"A"_s}));
        QCOMPARE(grid()->currentRow(), 2);
    }

    // Chiudi on the packages asks a question. When scanned equals expected it offers a change of
    // document, otherwise a change of pallet. Si moves to that step and No closes the screen.
    // scansionati -1 skips the scan, so the session's counts stay at 0 and 0, which are equal, and
    // the document question is asked.
    void chiudi_onThePackagesAsksByTheCounts_data()
    {
        QTest::addColumn<int>("flavour");
        QTest::addColumn<int>("scansionati"); // -1: no package scanned yet
        QTest::addColumn<int>("attesi");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("to"); // empty: the screen closes

        const QString documento = u"Effettuare un cambio documento?"_s;
        const QString pallet = u"Effettuare un cambio pallet?"_s;
        QTest::newRow("P all in, Si") << int(P) << 4 << 4 << QByteArray("ButtonSi") << documento << u"doc"_s;
        QTest::newRow("P all in, No") << int(P) << 4 << 4 << QByteArray("ButtonNo") << documento << QString();
        QTest::newRow("P some missing, Si") << int(P) << 2 << 4 << QByteArray("ButtonSi") << pallet << u"pallet"_s;
        QTest::newRow("P some missing, No") << int(P) << 2 << 4 << QByteArray("ButtonNo") << pallet << QString();
        QTest::newRow("P more than expected, Si") << int(P) << 5 << 4 << QByteArray("ButtonSi") << pallet << u"pallet"_s;
        QTest::newRow("P no package yet, Si") << int(P) << -1 << 0 << QByteArray("ButtonSi") << documento << u"doc"_s;
        QTest::newRow("M all in, Si") << int(M) << 4 << 4 << QByteArray("ButtonSi") << documento << u"doc"_s;
        QTest::newRow("M some missing, Si") << int(M) << 3 << 4 << QByteArray("ButtonSi") << pallet << u"pallet"_s;
        QTest::newRow("M some missing, No") << int(M) << 3 << 4 << QByteArray("ButtonNo") << pallet << QString();
    }
    // The answer is set before the one optional scan, so the session's counts are the row's values
    // when Chiudi is pressed.
    void chiudi_onThePackagesAsksByTheCounts()
    {
        QFETCH(int, flavour);
        QFETCH(int, scansionati);
        QFETCH(int, attesi);
        QFETCH(QByteArray, answer);
        QFETCH(QString, question);
        QFETCH(QString, to);
        const Flavour f = Flavour(flavour);
        open(f);
        toPackages(f);
        FHost->answerJson(f == P ? "/InColli/ClassP/InputCollo" : "/InColli/ClassM/InputCollo",
                          colloAccepted(scansionati, attesi));
        if (scansionati >= 0)
            ScanInto(edit("InColliInputColliForm", "EditCollo"), u"C1"_s);

        QTest::mouseClick(chiudi(), Qt::LeftButton);
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        TTermInfoForm *dialog = openDialogs<TTermInfoForm>().constFirst();
        QCOMPARE(dialog->LabelInfo()->text(), question);
        // The dialog's buttons are found by object name, ButtonSi or ButtonNo.
        QTest::mouseClick(buttonOf(dialog, answer.constData()), Qt::LeftButton);

        if (to.isEmpty()) {
            QTRY_VERIFY(!FScreen);
            return;
        }
        QCOMPARE(page(), pageOf(f, to.toLatin1().constData()));
        // The step reached must show an empty edit that already has focus.
        QLineEdit *next = to == u"doc"_s ? edit("InColliInputDocForm", "EditDoc") : edit("InColliInputPalletForm", "EditPallet");
        QCOMPARE(next->text(), QString());
        QCOMPARE(QApplication::focusWidget(), next);
    }

    // Every step before the packages closes on Chiudi without a question. The rows cover P's four
    // steps and M's two product steps.
    void chiudi_onTheOtherStepsClosesAtOnce_data()
    {
        QTest::addColumn<int>("flavour");
        QTest::addColumn<QString>("step");
        for (const char *step : {"doc", "docOk", "pallet", "palletOk"})
            QTest::newRow(step) << int(P) << QString::fromLatin1(step);
        QTest::newRow("M prod") << int(M) << u"prod"_s;
        QTest::newRow("M prodOk") << int(M) << u"prodOk"_s;
    }
    void chiudi_onTheOtherStepsClosesAtOnce()
    {
        QFETCH(int, flavour);
        QFETCH(QString, step);
        open(Flavour(flavour));
        walkTo(Flavour(flavour), step);
        QTest::mouseClick(chiudi(), Qt::LeftButton);
        QTRY_VERIFY(!FScreen);
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    // Back on the packages with a new pallet, the list, the counter and the check start
    // afresh; the red warning stays until the operator presses the counter.
    void newPallet_startsANewListButKeepsTheWarning()
    {
        // Host counts of 2 of 4 make Chiudi offer a change of pallet, and the two different
        // products make the counter red.
        open(P);
        toPackages(P);
        FHost->answerJson("/InColli/ClassP/InputCollo", colloAccepted(2, 4));
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"PKGPRODOTTO1-S42-0001"_s);
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"PKGPRODOTTO2-S42-0002"_s);
        QCOMPARE(counter()->textColor(), CounterButton::Red);
        QTest::mouseClick(chiudi(), Qt::LeftButton);
        QTest::mouseClick(buttonOf(openDialogs<TTermInfoForm>().constFirst(), "ButtonSi"), Qt::LeftButton);
        // The second pallet answer is the first with P1001 replaced by P1002, so the label can
        // show the change.
        FHost->answerJson("/InColli/ClassP/InputPallet", QByteArray(palletAccepted).replace("P1001", "P1002"));
        ScanInto(edit("InColliInputPalletForm", "EditPallet"), u"P1002"_s);
        click("InColliInputPalletOkForm", "ButtonIngressoColli");

        QCOMPARE(text("InColliInputColliForm", "LabelPallet"), u"P1002"_s);
        QCOMPARE(counter()->text(), u"0"_s);
        QCOMPARE(grid()->count(), 0);
        QCOMPARE(counter()->textColor(), CounterButton::Red);
        // The size label still shows the last package of the previous pallet.
        QCOMPARE(text("InColliInputColliForm", "LabelTaglia"), u"Taglia: S42"_s);
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"PKGPRODOTTO1-S42-0001"_s);
        // Two requests came before the change. The first code is asked for again, making 3,
        // because the cleared list no longer refuses it.
        QCOMPARE(requestsTo("/InColli/ClassP/InputCollo"), 3);
        QVERIFY(posted("/InColli/ClassP/InputCollo").contains(R"("SegnaPallet":"P1002")"));
    }

    // Each screen books its packages on its own document and pallet, at its own path.
    void twoScreensOpen_eachBooksOnItsOwnDocument()
    {
        // Opens a P screen and an M screen at the same time. QPointer copies keep hold of each one
        // after FScreen moves on.
        open(P);
        const QPointer<TInColliClassForm> first = FScreen;
        toPackages(P);
        open(M);
        const QPointer<TInColliClassForm> second = FScreen;
        // Only the M document answer names BIANCHI, so each screen's depositor shows which
        // document it is booking on.
        FHost->answerJson("/InColli/ClassM/InputDoc", QByteArray(docAccepted).replace("ROSSI", "BIANCHI"));
        toPackages(M);

        // Pointing FScreen at a screen redirects edit, text and counter to it, and making it the
        // active window sends the key events of ScanInto to it.
        FScreen = first;
        QApplication::setActiveWindow(first);
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"C1"_s);
        QVERIFY(posted("/InColli/ClassP/InputCollo").contains(R"("ClienteDepositante":"ROSSI")"));

        FScreen = second;
        QApplication::setActiveWindow(second);
        QCOMPARE(text("InColliInputColliForm", "LabelDepositante"), u"BIANCHI"_s);
        // the same code on the other screen is another booking, not a duplicate
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"C1"_s);
        QCOMPARE(requestsTo("/InColli/ClassM/InputCollo"), 1);
        QVERIFY(posted("/InColli/ClassM/InputCollo").contains(R"("ClienteDepositante":"BIANCHI")"));
        QVERIFY(posted("/InColli/ClassM/InputCollo").contains(R"("ProdottoCollo":"MAGLIA01")"));
        // The P screen's count comes only from its own scan. Its product stays empty because P has
        // no product step.
        QCOMPARE(first->Sessione().ColliScansionati, 1);
        QCOMPARE(first->Sessione().ProdottoCollo, QString());
        // cleanup deletes only the screen FScreen points to, so the first screen is deleted here.
        delete first.data();
    }

    // Deletes a screen that has a scanned package, then opens a new P screen, whose session must
    // start empty with counts at 0.
    void secondOpening_startsWithAnEmptySession()
    {
        open(P);
        toPackages(P);
        ScanInto(edit("InColliInputColliForm", "EditCollo"), u"C1"_s);
        delete FScreen.data();

        open(P);

        const TSessioneInColliInput &s = FScreen->Sessione();
        QCOMPARE(s.ServerPath, u"ClassP"_s);
        QVERIFY(s.SegnaDoc.isEmpty() && s.SegnaPallet.isEmpty() && s.CodiceDepositante.isEmpty());
        QCOMPARE(s.ColliScansionati, 0);
        QCOMPARE(s.ColliAttesi, 0);
    }

private:
    // Creates the flavour's form with no parent, so it is a top-level window. Making it active
    // lets focus checks and key clicks reach its widgets.
    void open(Flavour flavour)
    {
        if (flavour == P)
            FScreen = new TInColliClassPForm(nullptr);
        else
            FScreen = new TInColliClassMForm(nullptr);
        FScreen->show();
        QApplication::setActiveWindow(FScreen);
    }
    // Document DOC1 and pallet P1001 accepted; the pallet summary shows.
    void toPallet()
    {
        ScanInto(edit("InColliInputDocForm", "EditDoc"), u"DOC1"_s);
        click("InColliInputDocOkForm", "ButtonSelPallet");
        ScanInto(edit("InColliInputPalletForm", "EditPallet"), u"P1001"_s);
        QCOMPARE(page(), 3);
    }
    void toPackages(Flavour flavour)
    {
        walkTo(flavour, u"colli"_s);
    }
    // Falls through the steps in order and returns as soon as step is reached, using the default
    // accepted answers. For P the product steps never match, so "prod" walks on to the packages.
    // The final page check runs only when the walk goes all the way.
    void walkTo(Flavour flavour, const QString &step)
    {
        if (step == u"doc"_s)
            return;
        ScanInto(edit("InColliInputDocForm", "EditDoc"), u"DOC1"_s);
        if (step == u"docOk"_s)
            return;
        click("InColliInputDocOkForm", "ButtonSelPallet");
        if (step == u"pallet"_s)
            return;
        ScanInto(edit("InColliInputPalletForm", "EditPallet"), u"P1001"_s);
        if (step == u"palletOk"_s)
            return;
        click("InColliInputPalletOkForm", "ButtonIngressoColli");
        if (flavour == M) {
            if (step == u"prod"_s)
                return;
            ScanInto(edit("InColliInputProdColloForm", "EditProdCollo"), u"MAGLIA01"_s);
            if (step == u"prodOk"_s)
                return;
            click("InColliInputProdColloOkForm", "ButtonIngressoColli");
        }
        QCOMPARE(page(), pageOf(flavour, "colli"));
    }

    // Finds the frame anywhere under FScreen by object name, then the control inside that frame,
    // so same-named controls in different frames are told apart. Returns nullptr if the frame is
    // missing.
    template <class T>
    T *frameControl(const char *frame, const char *name) const
    {
        auto *f = FScreen->findChild<QWidget *>(QLatin1String(frame));
        return f ? f->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    QLineEdit *edit(const char *frame, const char *name) const { return frameControl<QLineEdit>(frame, name); }
    QString text(const char *frame, const char *name) const { return frameControl<QLabel>(frame, name)->text(); }
    void click(const char *frame, const char *name) const
    {
        QTest::mouseClick(frameControl<QPushButton>(frame, name), Qt::LeftButton);
    }
    CounterButton *counter() const { return frameControl<CounterButton>("InColliInputColliForm", "ButtonContatore"); }
    ScannedCodesGrid *grid() const { return frameControl<ScannedCodesGrid>("InColliInputColliForm", "GridColli"); }
    // Only a direct child of the screen counts, so a button with this name inside a step frame is
    // not picked.
    QPushButton *chiudi() const
    {
        return FScreen->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"), Qt::FindDirectChildrenOnly);
    }
    // Takes the first QStackedWidget found under the screen, which is the step pages.
    int page() const { return FScreen->findChild<QStackedWidget *>()->currentIndex(); }
    int requestsTo(const char *target) const { return FHost->requestsTo(target); }
    QByteArray posted(const char *target) const { return FHost->lastBodyTo(target); }

    // Recreated by init and destroyed by cleanup for every test.
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    // QPointer becomes null when the screen is destroyed, which lets tests wait for it to close
    // with QTRY_VERIFY(!FScreen).
    QPointer<TInColliClassForm> FScreen;
};

QTEST_MAIN(TestInColliClass)
#include "tst_incolliclass.moc"
