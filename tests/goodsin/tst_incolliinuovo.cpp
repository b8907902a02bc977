/*
 * Drives both goods-in screens through their pages against a LoopbackHost that answers canned JSON
 * for each request path. Each test opens a fresh screen with open(), walks it forward with
 * ScanInto on each page's edit, then checks the bodies posted to the host, the stacked widget's
 * current page, label texts, open dialogs and the screen's session. init loads a default accepted
 * answer for all four paths before login, so tests override only the step they study. cleanup
 * deletes the screen and waits until no top-level widget is left. Controls are looked up by the
 * frame's object name and then the control's name.
 */
#include "CounterButton.h"
#include "ErrorDialogs.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "Scanner.h"
#include "SettingsStore.h"
#include "TInColliINuovoForm.h"
#include "TTermInfoForm.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// Chooses which form class open() builds; data rows store it as int and tests cast it back with
// Flow(flow).
enum Flow { INuovo, Commerce };

// Builds an accepted document answer, filling %1 to %4 in order. For example docAccepted(1234,
// 1001) gives NumeroPezzi 1234, ContaColli 1001, ContaColliSessione 5 and AbilitaOltreSoglia
// false. The flags Barcode16_InAggiunta and Opzione20 are echoed back in the product request.
QByteArray docAccepted(int numeroPezzi, int contaColli, bool oltreSoglia = false, int contaColliSessione = 5)
{
    return QStringLiteral(R"({"Status":"1","Messaggio":"","Codice":"DE77","SegnaDoc":"DDT-HOST","CodiceDepositante":"ROSSI",)"
                          R"("DataDoc":"12/03/2025","NumeroDoc":"N-7","NumeroPezzi":%1,"ContaColli":%2,)"
                          R"("ContaColliSessione":%3,"CodiceDocIn":"X","AbilitaOltreSoglia":%4,)"
                          R"("Barcode16_InAggiunta":true,"Opzione20":false})")
        .arg(numeroPezzi)
        .arg(contaColli)
        .arg(contaColliSessione)
        .arg(oltreSoglia ? u"true"_s : u"false"_s)
        .toUtf8();
}
// Codice "100001" is what the session keeps as the pallet code and what later requests send as
// CodicePallet and Pallet; Posizione reappears in the package request.
const QByteArray palletAccepted = R"({"Status":"1","Messaggio":"","SegnaPallet":"P1001","PalletPresente":false,)"
                                  R"("Posizione":"BAIA01","Codice":"100001"})";

// The product code fills both Codice and BarcodeINuovo, the latter prefixed "BI-". The EAN is only
// echoed by the commerce package request.
QByteArray prodAccepted(const char *codice, const char *ean = "8001234567890")
{
    return QByteArray(R"({"Status":"1","Messaggio":"","Codice":")") + codice +
           R"(","OrdineCodice":"ORD5","BarcodeINuovo":"BI-)" + codice + R"(","ProdottoCollo":"PC","BarcodeEAN":")" + ean +
           R"("})";
}
// ContaColli is the document's new total; tests expect the session's FContaColli to take this
// value after the package is accepted.
QByteArray colloAccepted(const char *barcode, int contaColli)
{
    return QByteArray(R"({"Status":"1","Messaggio":"","CodiceCollo":"K1","CodiceABarre":")") + barcode +
           R"(","ContaColli":)" + QByteArray::number(contaColli) + "}";
}
// Status "0" is a refusal; its Messaggio is the text the tests expect in the info dialog.
const QByteArray refused = R"({"Status":"0","Messaggio":"Codice sconosciuto"})";
// Text of the question the screens ask once the host's count reaches the document's expected
// count.
const QString completionQuestion =
    u"Sono stati scansionati tutti i colli previsti dal documento. Iniziare l'ingresso di un nuovo documento?"_s;

// Request paths the LoopbackHost matches; the default answers in init and the body checks both key
// on them.
const char *const docPath = "/InColli/INuovo/InputDoc";
const char *const palletPath = "/InColli/INuovo/InputPallet";
const char *const prodPath = "/InColli/INuovo/InputProdCollo";
const char *const colloPath = "/InColli/INuovo/InputCollo";

// Indexes of the stacked widget's pages. refusals_clearTheEditAndStoreNothing also uses them to
// index its path, frame and edit arrays, so the order must match.
enum Page { DocPage, PalletPage, ProdPage, PackagePage };

} // namespace

// The new goods in and its commerce variant: document, pallet, then product-package codes each
// followed by its package (scanned, or entered by the terminal in commerce), until the host has
// counted the document's packages.
class TestInColliINuovo : public QObject
{
    Q_OBJECT

private slots:
    // The Italian locale makes counts show with a dot as the thousands separator, so 1234 becomes
    // "1.234".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    // The host is created before its URL is written to the settings, and every path gets an answer
    // before login, so later steps never meet an unanswered request.
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/user/lingue", "{}");
        FHost->answerJson(docPath, docAccepted(1234, 1001));
        FHost->answerJson(palletPath, palletAccepted);
        FHost->answerJson(prodPath, prodAccepted("MAGLIA01"));
        FHost->answerJson(colloPath, colloAccepted("C1", 1002));
        LogInForTest(QStringLiteral("D01"));
    }
    // delete on a null QPointer does nothing, so screens that already closed themselves are fine.
    // The wait polls the event loop until deferred deletions have removed every top-level window,
    // dialogs included.
    void cleanup()
    {
        delete FScreen.data();
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void screens_haveTheirNamesAndStartOnTheDocument_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("lastFrame");
        QTest::newRow("INuovo") << int(INuovo) << u"InColliINuovo"_s << u"InColliINuovoBarcodeSpeedForm"_s;
        QTest::newRow("Commerce") << int(Commerce) << u"InColliCommerce"_s << u"InColliINuovoBarcodeCommerceForm"_s;
    }
    // Both flows share the first three frames; only the package frame differs. The screen starts
    // empty on the document page with the document edit focused.
    void screens_haveTheirNamesAndStartOnTheDocument()
    {
        QFETCH(int, flow);
        QFETCH(QString, caption);
        QFETCH(QString, lastFrame);
        open(Flow(flow));

        QCOMPARE(FScreen->windowTitle(), caption);
        auto *tabs = FScreen->findChild<QStackedWidget *>(u"TabControlInColli"_s);
        QVERIFY(tabs);
        QStringList frames;
        for (int i = 0; i < tabs->count(); ++i)
            frames.append(tabs->widget(i)->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly)->objectName());
        QCOMPARE(frames, (QStringList{u"InColliINuovoDocEntrataForm"_s, u"InColliINuovoPalletForm"_s,
                                      u"InColliINuovoProdColloForm"_s, lastFrame}));
        QCOMPARE(page(), int(DocPage));
        QCOMPARE(QApplication::focusWidget(), edit("InColliINuovoDocEntrataForm", "EditDoc"));
        // None of the four session parts exists before the first scan.
        QVERIFY(!FScreen->Sessione().DocEntrata && !FScreen->Sessione().Pallet && !FScreen->Sessione().ProdottoCollo &&
                !FScreen->Sessione().Collo);
        // The first request recorded by the host carries Progetto and Situazione along with the
        // logged-in user and company, and it is the same in both flows.
        QCOMPARE(FHost->requests().constFirst().body,
                 QByteArray(R"({"Progetto":532,"Situazione":8,"UtenteId":7,"Ditta":"D01"})"));
    }

    // The document's data and counts show on the pallet page, in the operator's thousands; the
    // pallet request carries the document's depositor and number.
    void documentAndPallet_sendTheirCodesAndShowTheDocument()
    {
        open(INuovo);
        // Leading and trailing spaces are part of the scan on purpose: the body below shows they
        // are sent untouched.
        ScanInto(edit("InColliINuovoDocEntrataForm", "EditDoc"), u" ddt/7 "_s);

        // The slash comes out escaped as \/ in the JSON the screen produces.
        QCOMPARE(posted(docPath), QByteArray(R"({"SegnaDoc":" ddt\/7 ","UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(page(), int(PalletPage));
        QCOMPARE(QApplication::focusWidget(), edit("InColliINuovoPalletForm", "EditPallet"));
        QCOMPARE(text("InColliINuovoPalletForm", "LabelDepositante"), u"Depositante: ROSSI"_s);
        QCOMPARE(text("InColliINuovoPalletForm", "LabelDataDDT"), u"Data DDT: 12/03/2025"_s);
        QCOMPARE(text("InColliINuovoPalletForm", "LabelNumeroDDT"), u"Numero DDT: N-7"_s);
        // Both counts come from the document answer and are formatted with the Italian grouping:
        // 1234 becomes "1.234".
        QCOMPARE(text("InColliINuovoPalletForm", "LabelCartoni"), u"Cartoni: 1.234 (1.001 già entrati)"_s);

        ScanInto(edit("InColliINuovoPalletForm", "EditPallet"), u"p1001"_s);

        // ClienteDepositante and NumeroDoc are taken from the document answer (CodiceDepositante
        // and NumeroDoc), not from anything scanned.
        QCOMPARE(posted(palletPath), QByteArray(R"({"SegnaPallet":"p1001","ClienteDepositante":"ROSSI",)"
                                                R"("NumeroDoc":"N-7","UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(page(), int(ProdPage));
        QCOMPARE(QApplication::focusWidget(), edit("InColliINuovoProdColloForm", "EditProdCollo"));
        // The session keeps the host's pallet Codice, not the scanned "p1001".
        QCOMPARE(FScreen->Sessione().Pallet->FCodice, u"100001"_s);
    }

    void productPackagePage_showsTheDocumentsCounts_data()
    {
        QTest::addColumn<int>("contaColli");
        QTest::addColumn<QString>("nColli");
        QTest::newRow("some in") << 1001 << u"Tot. cart. scans.: 1.001 su 1.234 previsti"_s;
        // With ContaColli 0 the count label stays empty instead of reading "0 su 1.234".
        QTest::newRow("none in yet: empty") << 0 << QString();
    }
    void productPackagePage_showsTheDocumentsCounts()
    {
        QFETCH(int, contaColli);
        QFETCH(QString, nColli);
        FHost->answerJson(docPath, docAccepted(1234, contaColli));
        open(INuovo);
        toProduct();

        QCOMPARE(text("InColliINuovoProdColloForm", "LabelDepositante"), u"Dep.:ROSSI"_s); // no space, on purpose
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelPallet"), u"Pall.: P1001"_s);
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelNColli"), nColli);
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelUltimaAss"), QString());
        // The counter shows ContaColliSessione, which is 5 by default in docAccepted.
        QCOMPARE(counter("InColliINuovoProdColloForm")->text(), u"5"_s);
    }

    void productPackage_sendsTheFlowsMode_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<QByteArray>("modalita");
        // The new flow sends Modalita as an empty string rather than leaving the field out.
        QTest::newRow("INuovo: empty") << int(INuovo) << QByteArray("");
        QTest::newRow("Commerce") << int(Commerce) << QByteArray("Commerce");
    }
    void productPackage_sendsTheFlowsMode()
    {
        QFETCH(int, flow);
        QFETCH(QByteArray, modalita);
        open(Flow(flow));
        toProduct();
        ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"maglia01"_s);

        // The scanned text is sent as typed, in lower case. CodicePallet comes from the pallet
        // answer, and the two flags are echoed from the document answer.
        QCOMPARE(posted(prodPath), R"({"ProdottoCollo":"maglia01","SegnaPallet":"P1001","ClienteDepositante":"ROSSI",)"
                                   R"("CodicePallet":"100001","Barcode16_InAggiunta":true,"Opzione20":false,"Modalita":")" +
                                       modalita + R"(","UtenteId":7,"Ditta":"D01"})");
        // The session stores the host's Codice, in upper case, rather than the scan.
        QCOMPARE(FScreen->Sessione().ProdottoCollo->FCodice, u"MAGLIA01"_s);
    }

    // The fast scan: the package code with the document, pallet and product; back on the
    // product-package page the new association and counts show.
    void fastScan_sendsThePackageAndShowsTheAssociation()
    {
        open(INuovo);
        toPackage();
        QCOMPARE(page(), int(PackagePage));
        QCOMPARE(QApplication::focusWidget(), edit("InColliINuovoBarcodeSpeedForm", "EditCollo"));
        // This frame's depositor label has a space after the colon, unlike the product-package
        // frame's.
        QCOMPARE(text("InColliINuovoBarcodeSpeedForm", "LabelDepositante"), u"Dep.: ROSSI"_s);
        QCOMPARE(text("InColliINuovoBarcodeSpeedForm", "LabelPallet"), u"Pall.: P1001"_s);
        QCOMPARE(text("InColliINuovoBarcodeSpeedForm", "LabelProdCollo"), u"Prod.: MAGLIA01"_s);
        QCOMPARE(text("InColliINuovoBarcodeSpeedForm", "LabelOrd"), u"Ord.: ORD5"_s);
        QCOMPARE(counter("InColliINuovoBarcodeSpeedForm")->text(), u"5"_s);

        // The surrounding spaces are sent as scanned.
        ScanInto(edit("InColliINuovoBarcodeSpeedForm", "EditCollo"), u" c1 "_s);

        // The package request joins all earlier answers. SegnaDoc is the host's "DDT-HOST", not
        // the scanned "DDT1". DocEntrataCodice and NumeroPezzi come from the document, Pallet and
        // Posizione from the pallet, and OrdineCodice and BarcodeINuovo from the product.
        // BarcodeEAN stays empty in this flow even though the product answer has one.
        QCOMPARE(posted(colloPath),
                 QByteArray(R"({"SegnaDoc":"DDT-HOST","SegnaPallet":"P1001","Pallet":"100001","Barcode":" c1 ",)"
                            R"("ClienteDepositante":"ROSSI","Posizione":"BAIA01","NDdt":"N-7","DataDdt":"12\/03\/2025",)"
                            R"("ProdottoCollo":"MAGLIA01","RifDocSol":"","DocEntrataCodice":"DE77",)"
                            R"("ProdottoColloCodice":"MAGLIA01","OrdineCodice":"ORD5","NumeroPezzi":1234,)"
                            R"("BarcodeINuovo":"BI-MAGLIA01","Modalita":"","BarcodeEAN":"","UtenteId":7,"Ditta":"D01"})"));
        QCOMPARE(page(), int(ProdPage));
        QCOMPARE(QApplication::focusWidget(), edit("InColliINuovoProdColloForm", "EditProdCollo"));
        // The association shows the answer's CodiceABarre "C1", not the scanned " c1 ".
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelUltimaAss"),
                 u"Ultima associazione conclusa\nCodice: MAGLIA01\nCollo: C1"_s);
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelNColli"), u"Tot. cart. scans.: 1.002 su 1.234 previsti"_s);
        // The screen's count goes from 5 to 6 by adding one, since the package answer carries no
        // session count; FContaColli instead takes the answer's 1002.
        QCOMPARE(counter("InColliINuovoProdColloForm")->text(), u"6"_s);
        QCOMPARE(FScreen->Sessione().DocEntrata->FContaColli, 1002);
        QCOMPARE(FScreen->Sessione().DocEntrata->FContaColliSessione, 6);
    }

    // Commerce: each accepted product enters one package at once, without a barcode; the host
    // names the package, shown with the product's EAN.
    void commerce_entersOnePackagePerProduct_data()
    {
        QTest::addColumn<QByteArray>("ean");
        QTest::addColumn<QString>("shownCode");
        QTest::newRow("with EAN") << QByteArray("8001234567890") << u"MAGLIA01 (8001234567890)"_s;
        QTest::newRow("without EAN: no brackets") << QByteArray() << u"MAGLIA01"_s;
    }
    void commerce_entersOnePackagePerProduct()
    {
        QFETCH(QByteArray, ean);
        QFETCH(QString, shownCode);
        FHost->answerJson(prodPath, prodAccepted("MAGLIA01", ean.constData()));
        FHost->answerJson(colloPath, colloAccepted("AUTO-0001", 1002));
        open(Commerce);
        toProduct();

        ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"MAGLIA01"_s);

        // Exactly one package request follows the product scan: the commerce screen sends it with
        // no package scan of its own.
        QCOMPARE(requestsTo(colloPath), 1);
        // Barcode is empty, Modalita is "Commerce", and BarcodeEAN echoes the product answer's
        // EAN.
        QCOMPARE(posted(colloPath),
                 R"({"SegnaDoc":"DDT-HOST","SegnaPallet":"P1001","Pallet":"100001","Barcode":"",)"
                 R"("ClienteDepositante":"ROSSI","Posizione":"BAIA01","NDdt":"N-7","DataDdt":"12\/03\/2025",)"
                 R"("ProdottoCollo":"MAGLIA01","RifDocSol":"","DocEntrataCodice":"DE77",)"
                 R"("ProdottoColloCodice":"MAGLIA01","OrdineCodice":"ORD5","NumeroPezzi":1234,)"
                 R"("BarcodeINuovo":"BI-MAGLIA01","Modalita":"Commerce","BarcodeEAN":")" +
                     ean + R"(","UtenteId":7,"Ditta":"D01"})");
        QCOMPARE(page(), int(ProdPage));
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelUltimaAss"),
                 u"Ultima associazione conclusa\nCodice: "_s + shownCode + u"\nCollo: AUTO-0001"_s);
        // The commerce package frame keeps the product and order labels filled even though the
        // screen is back on the product page.
        QCOMPARE(text("InColliINuovoBarcodeCommerceForm", "LabelProdCollo"), u"Prod.: "_s + shownCode);
        QCOMPARE(text("InColliINuovoBarcodeCommerceForm", "LabelOrd"), u"Ord.: ORD5"_s);
        QVERIFY(!panel()->isVisible());
        QCOMPARE(counter("InColliINuovoProdColloForm")->text(), u"6"_s);
    }

    // The "in corso" panel shows while the host enters the package: painted before the request
    // leaves, gone afterwards.
    void commerce_showsThePanelWhileTheHostWorks()
    {
        open(Commerce);
        // Waiting for exposure makes the window actually receive paint events, which the
        // PaintWatch depends on.
        QVERIFY(QTest::qWaitForWindowExposed(FScreen));
        toProduct();
        std::atomic<bool> painted = false;
        std::atomic<bool> paintedBeforeRequest = false;
        PaintWatch watch(panel(), painted);
        // The handler copies the paint flag at the moment the package request reaches the host, so
        // it records whether the panel was painted before the request left.
        FHost->respond(colloPath, [&](const LoopbackHost::Request &) {
            paintedBeforeRequest = painted.load();
            // Status 200, the JSON body and its content type; the remaining Answer fields are left
            // empty.
            return LoopbackHost::Answer{200, colloAccepted("AUTO-1", 1002), "application/json", {}, {}, {}};
        });

        ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"MAGLIA01"_s);

        QVERIFY(paintedBeforeRequest);
        QVERIFY(!panel()->isVisible());
    }

    // Whatever the package entry ends with, the page is free again: "Annulla" on, no panel, and
    // nothing stored.
    void commerce_pageIsFreeAfterEveryOutcome_data()
    {
        QTest::addColumn<int>("outcome"); // 0 refusal, 1 transport error, 2 no answer
        QTest::newRow("refusal") << 0;
        QTest::newRow("transport error") << 1;
        QTest::newRow("no answer") << 2;
    }
    void commerce_pageIsFreeAfterEveryOutcome()
    {
        QFETCH(int, outcome);
        open(Commerce);
        toProduct();
        // Three failures: a Status "0" refusal, an HTTP 500 with an HTML body, and a JSON null,
        // which the screen reports as no answer.
        if (outcome == 0)
            FHost->answerJson(colloPath, R"({"Status":"0","Messaggio":"Documento completo"})");
        else if (outcome == 1)
            FHost->answer(colloPath, LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        else
            FHost->answerJson(colloPath, "null");

        ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"MAGLIA01"_s);

        // A transport error raises the error dialog; the refusal and the null answer raise an info
        // dialog instead.
        if (outcome == 1) {
            QVERIFY(visibleErrorDialog());
            visibleErrorDialog()->close();
        } else {
            QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
            QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(),
                     outcome == 0 ? u"Documento completo"_s : u"Nessuna risposta dal server: ripetere la lettura."_s);
            openDialogs<TTermInfoForm>().constFirst()->close();
        }
        // The screen stays on the package page with the panel hidden. No package is stored and
        // both counts keep the document's values, 1001 and 5.
        QCOMPARE(page(), int(PackagePage));
        QVERIFY(!panel()->isVisible());
        QPushButton *annulla = frameControl<QPushButton>("InColliINuovoBarcodeCommerceForm", "ButtonAnnulla");
        QVERIFY(annulla->isEnabled());
        QVERIFY(!FScreen->Sessione().Collo);
        QCOMPARE(FScreen->Sessione().DocEntrata->FContaColli, 1001);
        QCOMPARE(FScreen->Sessione().DocEntrata->FContaColliSessione, 5);

        // "Annulla" leads back to the product, which can be scanned again
        QTest::mouseClick(annulla, Qt::LeftButton);
        QCOMPARE(page(), int(ProdPage));
        // A fresh answer is set before the retry so the second attempt is accepted.
        FHost->answerJson(colloPath, colloAccepted("AUTO-2", 1002));
        ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"MAGLIA01"_s);
        QCOMPARE(FScreen->Sessione().Collo->FCodiceABarre, u"AUTO-2"_s);
    }

    void completionQuestion_decidesTheNextDocument_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("INuovo, Si: new document") << int(INuovo) << QByteArray("ButtonSi");
        QTest::newRow("INuovo, No: screen closed") << int(INuovo) << QByteArray("ButtonNo");
        QTest::newRow("Commerce, Si: new document") << int(Commerce) << QByteArray("ButtonSi");
        QTest::newRow("Commerce, No: screen closed") << int(Commerce) << QByteArray("ButtonNo");
    }
    void completionQuestion_decidesTheNextDocument()
    {
        QFETCH(int, flow);
        QFETCH(QByteArray, answer);
        // The document expects 3 and has 2, and the package answer brings ContaColli to 3, which
        // triggers the completion question.
        FHost->answerJson(docPath, docAccepted(3, 2));
        FHost->answerJson(colloPath, colloAccepted("C3", 3));
        open(Flow(flow));
        toPackage();
        // Commerce entered the package already inside toPackage; only the new flow needs a package
        // scan here.
        if (flow == INuovo)
            ScanInto(edit("InColliINuovoBarcodeSpeedForm", "EditCollo"), u"C3"_s);

        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        TTermInfoForm *question = openDialogs<TTermInfoForm>().constFirst();
        QCOMPARE(question->LabelInfo()->text(), completionQuestion);
        QCOMPARE(page(), int(PackagePage)); // the page stays until answered
        QCOMPARE(FScreen->Sessione().DocEntrata->FContaColli, 3);
        QTest::mouseClick(buttonOf(question, answer.constData()), Qt::LeftButton);

        if (answer == "ButtonNo") {
            // "No" closes the screen; QTRY polls because FScreen becomes null only when the widget
            // is actually destroyed.
            QTRY_VERIFY(!FScreen);
            return;
        }
        QCOMPARE(page(), int(DocPage));
        // "Si" returns to the document page with the edit cleared and focused.
        QCOMPARE(edit("InColliINuovoDocEntrataForm", "EditDoc")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), edit("InColliINuovoDocEntrataForm", "EditDoc"));
    }

    // No question for a document without an expected count, nor for one that may take more;
    // the count then goes beyond the expected one.
    void completionQuestion_notAsked_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<int>("numeroPezzi");
        QTest::addColumn<bool>("oltreSoglia");
        QTest::addColumn<int>("contaColli");
        QTest::addColumn<QString>("nColli");
        // In each row the document answer holds contaColli minus 1 and the package brings it to
        // contaColli. "beyond allowed", for example, expects 2, has 1, and the package makes 3, so
        // the label reads "3 su 2" with no question asked.
        QTest::newRow("INuovo, nothing expected") << int(INuovo) << 0 << false << 1 << u"Tot. cart. scans.: 1 su 0 previsti"_s;
        QTest::newRow("INuovo, beyond allowed") << int(INuovo) << 2 << true << 3 << u"Tot. cart. scans.: 3 su 2 previsti"_s;
        QTest::newRow("Commerce, nothing expected") << int(Commerce) << 0 << false << 1 << u"Tot. cart. scans.: 1 su 0 previsti"_s;
        QTest::newRow("Commerce, beyond allowed") << int(Commerce) << 2 << true << 3 << u"Tot. cart. scans.: 3 su 2 previsti"_s;
    }
    void completionQuestion_notAsked()
    {
        QFETCH(int, flow);
        QFETCH(int, numeroPezzi);
        QFETCH(bool, oltreSoglia);
        QFETCH(int, contaColli);
        QFETCH(QString, nColli);
        FHost->answerJson(docPath, docAccepted(numeroPezzi, contaColli - 1, oltreSoglia));
        FHost->answerJson(colloPath, colloAccepted("C9", contaColli));
        open(Flow(flow));
        toPackage();
        if (flow == INuovo)
            ScanInto(edit("InColliINuovoBarcodeSpeedForm", "EditCollo"), u"C9"_s);

        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        QCOMPARE(page(), int(ProdPage));
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelNColli"), nColli);
    }

    // Commerce asks at once when the product page of a complete document is entered; the new
    // flow does not.
    void completeDocumentOnEntry_asksOnlyInCommerce_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<bool>("asked");
        QTest::newRow("INuovo") << int(INuovo) << false;
        QTest::newRow("Commerce") << int(Commerce) << true;
    }
    void completeDocumentOnEntry_asksOnlyInCommerce()
    {
        QFETCH(int, flow);
        QFETCH(bool, asked);
        // The document already has all 4 of its 4 packages when it is accepted.
        FHost->answerJson(docPath, docAccepted(4, 4));
        open(Flow(flow));
        toProduct();

        QCOMPARE(openDialogs<TTermInfoForm>().size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), completionQuestion);
        QCOMPARE(page(), int(ProdPage));
    }

    // "Chiudi" compares the counts for equality: more than expected is a change of pallet.
    void chiudi_asksByEqualityOfCounts_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<int>("numeroPezzi");
        QTest::addColumn<int>("contaColli");
        QTest::addColumn<bool>("oltreSoglia");
        QTest::addColumn<bool>("onPackagePage");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("to"); // -1: the screen closes

        const QString documento = u"Effettuare un cambio documento?"_s;
        const QString pallet = u"Effettuare un cambio pallet?"_s;
        // Rows for the rule: equal counts (4 of 4, or 0 of 0) ask for a document change and lead
        // to the document page. Unequal counts ask for a pallet change, even 3 of 2. "No" closes
        // the screen.
        QTest::newRow("equal, Si") << int(INuovo) << 4 << 4 << false << false << QByteArray("ButtonSi") << documento << int(DocPage);
        QTest::newRow("some missing, Si") << int(INuovo) << 4 << 2 << false << false << QByteArray("ButtonSi") << pallet << int(PalletPage);
        QTest::newRow("some missing, No") << int(INuovo) << 4 << 2 << false << false << QByteArray("ButtonNo") << pallet << -1;
        QTest::newRow("beyond expected, Si") << int(INuovo) << 2 << 3 << true << false << QByteArray("ButtonSi") << pallet << int(PalletPage);
        QTest::newRow("nothing expected, Si") << int(INuovo) << 0 << 0 << false << false << QByteArray("ButtonSi") << documento << int(DocPage);
        QTest::newRow("fast scan page, Si") << int(INuovo) << 4 << 2 << false << true << QByteArray("ButtonSi") << pallet << int(PalletPage);
        QTest::newRow("commerce, some missing, Si") << int(Commerce) << 4 << 2 << false << false << QByteArray("ButtonSi") << pallet << int(PalletPage);
    }
    void chiudi_asksByEqualityOfCounts()
    {
        QFETCH(int, flow);
        QFETCH(int, numeroPezzi);
        QFETCH(int, contaColli);
        QFETCH(bool, oltreSoglia);
        QFETCH(bool, onPackagePage);
        QFETCH(QByteArray, answer);
        QFETCH(QString, question);
        QFETCH(int, to);
        FHost->answerJson(docPath, docAccepted(numeroPezzi, contaColli, oltreSoglia));
        open(Flow(flow));
        if (onPackagePage)
            toPackage();
        else
            toProduct();
        // None of these rows triggers a question on arriving at the page, so the only dialog
        // checked below is the one Chiudi opens.
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());

        QTest::mouseClick(chiudi(), Qt::LeftButton);
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        TTermInfoForm *dialog = openDialogs<TTermInfoForm>().constFirst();
        QCOMPARE(dialog->LabelInfo()->text(), question);
        QTest::mouseClick(buttonOf(dialog, answer.constData()), Qt::LeftButton);

        if (to < 0) {
            QTRY_VERIFY(!FScreen);
            return;
        }
        QCOMPARE(page(), to);
        // After a pallet change the document labels are still filled, so the document is kept.
        if (to == PalletPage)
            QCOMPARE(text("InColliINuovoPalletForm", "LabelDepositante"), u"Depositante: ROSSI"_s);
    }

    void chiudi_onDocumentOrPalletClosesAtOnce_data()
    {
        QTest::addColumn<bool>("onPallet");
        QTest::newRow("document") << false;
        QTest::newRow("pallet") << true;
    }
    // From the document or pallet page, Chiudi closes the screen without asking anything.
    void chiudi_onDocumentOrPalletClosesAtOnce()
    {
        QFETCH(bool, onPallet);
        open(INuovo);
        if (onPallet)
            ScanInto(edit("InColliINuovoDocEntrataForm", "EditDoc"), u"DDT1"_s);
        QTest::mouseClick(chiudi(), Qt::LeftButton);
        QTRY_VERIFY(!FScreen);
        QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }

    // A product accepted but left without a package does not take over the last association.
    void abandonedProduct_leavesTheLastAssociationAsItWas()
    {
        open(INuovo);
        toPackage();
        // Completes one association (product MAGLIA01 with package C1) before a second product is
        // accepted.
        ScanInto(edit("InColliINuovoBarcodeSpeedForm", "EditCollo"), u"C1"_s);
        FHost->answerJson(prodPath, prodAccepted("PANTAL02"));
        ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"PANTAL02"_s);
        QCOMPARE(page(), int(PackagePage));

        // Leaving the second product's package page without a package must not replace the last
        // association.
        click("InColliINuovoBarcodeSpeedForm", "ButtonAnnulla");

        QCOMPARE(page(), int(ProdPage));
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelUltimaAss"),
                 u"Ultima associazione conclusa\nCodice: MAGLIA01\nCollo: C1"_s);
        QCOMPARE(FScreen->Sessione().Collo->FCodiceABarre, u"C1"_s); // kept as the host's answer
    }

    // A new document on the same screen still shows the previous association until a package
    // of the new one is accepted.
    void newDocument_keepsThePreviousAssociationUntilTheNextPackage()
    {
        open(INuovo);
        toPackage();
        ScanInto(edit("InColliINuovoBarcodeSpeedForm", "EditCollo"), u"C1"_s);
        // Annulla on the product page leads back to the document page after an association.
        click("InColliINuovoProdColloForm", "ButtonAnnulla");
        QCOMPARE(page(), int(DocPage));
        // The new document has ContaColli 0, so its count label below is empty while the old
        // association stays.
        FHost->answerJson(docPath, docAccepted(10, 0));
        toProduct();
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelUltimaAss"),
                 u"Ultima associazione conclusa\nCodice: MAGLIA01\nCollo: C1"_s);
        QCOMPARE(text("InColliINuovoProdColloForm", "LabelNColli"), QString());
    }

    // Refused, or no answer at all (an empty body): the step stays, nothing is stored.
    void refusals_clearTheEditAndStoreNothing_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        const QString noAnswer = u"Nessuna risposta dal server: ripetere la lettura."_s;
        QTest::newRow("document") << int(DocPage) << refused << u"Codice sconosciuto"_s;
        QTest::newRow("pallet") << int(PalletPage) << refused << u"Codice sconosciuto"_s;
        QTest::newRow("product-package") << int(ProdPage) << refused << u"Codice sconosciuto"_s;
        QTest::newRow("fast scan") << int(PackagePage) << refused << u"Codice sconosciuto"_s;
        QTest::newRow("document, no answer") << int(DocPage) << QByteArray() << noAnswer;
        QTest::newRow("pallet, no answer") << int(PalletPage) << QByteArray() << noAnswer;
        QTest::newRow("product-package, no answer") << int(ProdPage) << QByteArray() << noAnswer;
        QTest::newRow("fast scan, no answer") << int(PackagePage) << QByteArray() << noAnswer;
    }
    void refusals_clearTheEditAndStoreNothing()
    {
        QFETCH(int, step);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        // The three arrays are indexed by Page, so step picks the path, frame and edit of the page
        // under test.
        const char *paths[] = {docPath, palletPath, prodPath, colloPath};
        const char *frames[] = {"InColliINuovoDocEntrataForm", "InColliINuovoPalletForm", "InColliINuovoProdColloForm",
                                "InColliINuovoBarcodeSpeedForm"};
        const char *edits[] = {"EditDoc", "EditPallet", "EditProdCollo", "EditCollo"};
        open(INuovo);
        // Each earlier step is passed with the default accepted answers until the page under test
        // is reached.
        if (step >= PalletPage)
            ScanInto(edit(frames[0], edits[0]), u"DDT1"_s);
        if (step >= ProdPage)
            ScanInto(edit(frames[1], edits[1]), u"P1001"_s);
        if (step >= PackagePage)
            ScanInto(edit(frames[2], edits[2]), u"MAGLIA01"_s);
        QCOMPARE(page(), step);
        // Only this step's path gets the refusal or the empty answer, and only after the earlier
        // steps are done.
        FHost->answerJson(paths[step], answer);

        ScanInto(edit(frames[step], edits[step]), u"X1"_s);

        QCOMPARE(page(), step);
        // A refused scan is cleared from the edit; a transport failure keeps it instead.
        QCOMPARE(edit(frames[step], edits[step])->text(), QString());
        QCOMPARE(openDialogs<TTermInfoForm>().size(), 1);
        QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), message);
        const TSessioneInColliINuovo &s = FScreen->Sessione();
        // Each part stored before the failing step stays, and the failing step stores nothing.
        QCOMPARE(bool(s.DocEntrata), step > DocPage);
        QCOMPARE(bool(s.Pallet), step > PalletPage);
        QCOMPARE(bool(s.ProdottoCollo), step > ProdPage);
        QVERIFY(!s.Collo);
        if (s.DocEntrata)
            QCOMPARE(s.DocEntrata->FContaColli, 1001);
    }

    void transportFailure_showsErrorAndKeepsTheScan()
    {
        open(INuovo);
        toPackage();
        // HTTP 500 with an HTML body is a transport failure, not a refusal.
        FHost->answer(colloPath, LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        QLineEdit *collo = edit("InColliINuovoBarcodeSpeedForm", "EditCollo");
        ScanInto(collo, u"C1"_s);

        QVERIFY(visibleErrorDialog());
        QVERIFY2(visibleErrorDialog()->text().contains(u"HTTP 500"_s), qPrintable(visibleErrorDialog()->text()));
        visibleErrorDialog()->close();
        // The scanned code stays in the edit, the page is kept, and the session count stays at 5.
        QCOMPARE(collo->text(), u"C1"_s);
        QCOMPARE(page(), int(PackagePage));
        QVERIFY(!FScreen->Sessione().Collo);
        QCOMPARE(FScreen->Sessione().DocEntrata->FContaColliSessione, 5);
    }

    // The counter shows this screen's count of the document; pressing it starts it again.
    void counter_resetsOnlyTheScreensCount_data()
    {
        QTest::addColumn<bool>("onPackagePage");
        QTest::newRow("product-package page") << false;
        QTest::newRow("fast scan page") << true;
    }
    void counter_resetsOnlyTheScreensCount()
    {
        QFETCH(bool, onPackagePage);
        open(INuovo);
        if (onPackagePage)
            toPackage();
        else
            toProduct();
        const char *frame = onPackagePage ? "InColliINuovoBarcodeSpeedForm" : "InColliINuovoProdColloForm";

        // The click sets this screen's count to 0 and leaves the document's total of 1001
        // untouched.
        QTest::mouseClick(counter(frame), Qt::LeftButton);

        QCOMPARE(counter(frame)->text(), u"0"_s);
        QCOMPARE(FScreen->Sessione().DocEntrata->FContaColliSessione, 0);
        QCOMPARE(FScreen->Sessione().DocEntrata->FContaColli, 1001);
        // From the product page a product scan is needed to reach the package page.
        if (!onPackagePage)
            ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"MAGLIA01"_s);
        // Both pages show the same session count, so the reset on either page is seen on the
        // other.
        QCOMPARE(counter("InColliINuovoBarcodeSpeedForm")->text(), u"0"_s);
        ScanInto(edit("InColliINuovoBarcodeSpeedForm", "EditCollo"), u"C1"_s);
        // The next accepted package counts from 0 to 1.
        QCOMPARE(counter("InColliINuovoProdColloForm")->text(), u"1"_s);
    }

    // A new-flow screen and a commerce screen open at once keep their own document, pallet
    // and product.
    void twoScreensOpen_eachKeepsItsOwnDocument()
    {
        open(INuovo);
        // open() replaces FScreen without deleting the first screen, so the QPointer keeps track
        // of it.
        const QPointer<TInColliINuovoScreen> first = FScreen;
        toPackage();
        open(Commerce);
        const QPointer<TInColliINuovoScreen> second = FScreen;
        // These answers are set after the first screen has reached its package page, so only the
        // second screen gets the other depositor and product.
        FHost->answerJson(docPath, docAccepted(50, 7).replace("ROSSI", "BIANCHI"));
        FHost->answerJson(prodPath, prodAccepted("SCARPA03"));
        FHost->answerJson(colloPath, colloAccepted("AUTO-9", 8));
        toProduct();
        ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"SCARPA03"_s);
        QVERIFY(posted(colloPath).contains(R"("ClienteDepositante":"BIANCHI")"));

        // Pointing FScreen back makes every helper act on the first screen again.
        FScreen = first;
        QApplication::setActiveWindow(first);
        QCOMPARE(page(), int(PackagePage));
        FHost->answerJson(colloPath, colloAccepted("C1", 1002));
        ScanInto(edit("InColliINuovoBarcodeSpeedForm", "EditCollo"), u"C1"_s);
        QVERIFY(posted(colloPath).contains(R"("ClienteDepositante":"ROSSI")"));
        QVERIFY(posted(colloPath).contains(R"("ProdottoCollo":"MAGLIA01")"));
        QCOMPARE(first->Sessione().DocEntrata->FContaColli, 1002);
        QCOMPARE(second->Sessione().DocEntrata->FContaColli, 8);
        QCOMPARE(second->Sessione().ProdottoCollo->FCodice, u"SCARPA03"_s);
        // The second screen is deleted here; cleanup deletes the first through FScreen.
        delete second.data();
    }

private:
    // Records a paint of the widget it watches.
    class PaintWatch final : public QObject
    {
    public:
        // Holds a reference to the caller's flag, so the flag must outlive the watch; both are
        // locals in the same test.
        PaintWatch(QWidget *widget, std::atomic<bool> &painted) : FPainted(painted) { widget->installEventFilter(this); }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                FPainted = true;
            // Returning false lets the paint go on; the filter only observes it.
            return false;
        }

    private:
        std::atomic<bool> &FPainted;
    };

    // The screen is a parentless top-level window. It is made active so the focus checks in the
    // tests see its widgets.
    void open(Flow flow)
    {
        if (flow == INuovo)
            FScreen = new TInColliINuovoForm(nullptr);
        else
            FScreen = new TInColliCommerceForm(nullptr);
        FScreen->show();
        QApplication::setActiveWindow(FScreen);
    }
    // Uses whatever document and pallet answers are set at that moment and checks that the product
    // page was reached.
    void toProduct()
    {
        ScanInto(edit("InColliINuovoDocEntrataForm", "EditDoc"), u"DDT1"_s);
        ScanInto(edit("InColliINuovoPalletForm", "EditPallet"), u"P1001"_s);
        QCOMPARE(page(), int(ProdPage));
    }
    // In commerce, the package page is left at once: a package is entered for the product.
    void toPackage()
    {
        toProduct();
        // In the new flow this stops on the package page; in commerce the package is entered and
        // the product page comes back.
        ScanInto(edit("InColliINuovoProdColloForm", "EditProdCollo"), u"MAGLIA01"_s);
    }

    // Two-level lookup: the frame by object name anywhere under the screen, then the control
    // inside it. It gives nullptr when either is missing, and text() and click() use the result
    // without checking.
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
    // Every frame with a counter names it "ButtonContatore", so the frame name picks which one.
    CounterButton *counter(const char *frame) const { return frameControl<CounterButton>(frame, "ButtonContatore"); }
    // The progress panel lives only on the commerce package frame.
    QWidget *panel() const { return frameControl<QWidget>("InColliINuovoBarcodeCommerceForm", "PanelCaricamento"); }
    QPushButton *chiudi() const
    {
        // Direct children only, so only a button on the screen itself matches, not a button of
        // that name inside a frame.
        return FScreen->findChild<QPushButton *>(QStringLiteral("ButtonChiudi"), Qt::FindDirectChildrenOnly);
    }
    // Reads the current index of the first QStackedWidget under the screen, compared against Page.
    int page() const { return FScreen->findChild<QStackedWidget *>()->currentIndex(); }
    int requestsTo(const char *target) const { return FHost->requestsTo(target); }
    // Only the most recent body sent to that path is returned, so checks must follow the request
    // they mean.
    QByteArray posted(const char *target) const { return FHost->lastBodyTo(target); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    // Goes null when the screen is destroyed, which the tests where the screen closes itself wait
    // for.
    QPointer<TInColliINuovoScreen> FScreen;
};

// QTEST_MAIN creates the application; including the .moc file is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_MAIN(TestInColliINuovo)
#include "tst_incolliinuovo.moc"
