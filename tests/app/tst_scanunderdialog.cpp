#include "AppTesting.h"
#include "BackgroundRequest.h"
#include "HandHeldWindows.h"
#include "LastScanLine.h"
#include "MenuKeys.h"
#include "OpenMessages.h"
#include "ScanOutcomes.h"
#include "Scanner.h"
#include "ScreenLists.h"
#include "TApplication.h"
#include "TestSession.h"
#include "Touch.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// What the host answers while a row does not say otherwise: every scan of every step taken.
const std::map<QByteArray, QByteArray> &accepted()
{
    static const std::map<QByteArray, QByteArray> answers{
        {"/user/lingue", "{}"},
        {"/user/pulsanti", R"({"Status":"1","Regole":""})"},
        {"/user/ditte", R"({"Status":"1","Ditte":["D01","D02"]})"},
        {"/Labrix/LeggiConf", R"({"Status":"1","MorvelWayPrintInfo":{"Server":"MW1","Stampante1":3,"Stampante2":4,)"
                              R"("UtenteId":90,"Ditta":"STAMPA"}})"},
        {"/PosizPallet/InputPallet",
         R"({"Status":"1","Depositante":"D01","SegnaPallet":"P0001","Posizione":"A0101","Codice":"C9",)"
         R"("ColliPresenti":12,"ColliAppartati":2})"},
        {"/PosizPallet/InputPosiz", R"({"Status":"1","Posizione":"A13"})"},
        {"/RiposizColli/InputPallet", R"({"Status":"1","Depositante":"ROSSI","SegnaPallet":"P0001","Posizione":"BAIA01",)"
                                      R"("Codice":"C9","LottoObbligatorio":true})"},
        {"/RiposizColli/InputCollo", R"({"Status":"1","Messaggio":"Collo spostato","Codice":"1"})"},
        {"/UscitaColli/InputLista", R"({"Status":"1","Lista":"SL42","Depositante":"DEP1","ListaDataCreazione":"01/02/2025",)"
                                    R"("ColliSpa":0,"ColliPres":1500,"ClosedPallets":2})"},
        {"/UscitaColli/InputCartone", R"({"Status":"1","Cartone":"C","ColliSpa":5,"ColliPres":1500,"ClosedPallets":2})"},
        {"/DatiPallet/Carica", R"({"Status":"1","Id":0})"},
        {"/ControlloColli/ControlloPallet", R"({"Status":"1","Depositante":"ROSSI","Pallet":"100001","Posizione":"BAIA01",)"
                                            R"("BarcodePallet":"P1001","TotaleColliPallet":12})"},
        {"/ControlloColli/ControlloPalletCollo", R"({"Status":"1","Messaggio":"ok"})"},
        {"/ControlloColli/ControlloCollo", R"({"Status":"1","Depositante":"ROSSI","Pallet":"P1001"})"},
        {"/InColli/ClassP/InputDoc", R"({"Status":"1","CodiceDepositante":"ROSSI","NumeroDoc":"DDT-7","NumeroPezzi":1234})"},
        {"/InColli/ClassP/InputPallet", R"({"Status":"1","SegnaPallet":"P1001","Posizione":"BAIA01","Pallet":"100001"})"},
        {"/InColli/ClassP/InputCollo", R"({"Status":"1","ProdCollo":"HOST","ColliAttesi":4,"ColliScansionati":1})"},
        {"/InColli/ClassM/InputDoc", R"({"Status":"1","CodiceDepositante":"ROSSI","NumeroDoc":"DDT-7","NumeroPezzi":1234})"},
        {"/InColli/ClassM/InputPallet", R"({"Status":"1","SegnaPallet":"P1001","Posizione":"BAIA01","Pallet":"100001"})"},
        {"/InColli/ClassM/InputProdCollo", R"({"Status":"1","ProdColloPresente":true})"},
        {"/InColli/ClassM/InputCollo", R"({"Status":"1","ProdCollo":"HOST","ColliAttesi":4,"ColliScansionati":1})"},
        {"/InColli/INuovo/InputDoc", R"({"Status":"1","Codice":"DE77","SegnaDoc":"DDT-HOST","CodiceDepositante":"ROSSI",)"
                                     R"("NumeroDoc":"N-7","NumeroPezzi":1234,"ContaColli":1001,"ContaColliSessione":5})"},
        {"/InColli/INuovo/InputPallet", R"({"Status":"1","SegnaPallet":"P1001","Posizione":"BAIA01","Codice":"100001"})"},
        {"/InColli/INuovo/InputProdCollo", R"({"Status":"1","Codice":"MAGLIA01","OrdineCodice":"ORD5",)"
                                           R"("BarcodeINuovo":"BI-MAGLIA01","BarcodeEAN":"8001234567890"})"},
        {"/InColli/INuovo/InputCollo", R"({"Status":"1","CodiceCollo":"K1","CodiceABarre":"C1","ContaColli":1002})"},
        {"/Labrix/E-Commerce/ScanPkList",
         R"({"Status":"1","Picking":{"Barcode":"LAV-77","Cartoni":[{"Tipo":{"Barcode":"CT1","Modello":"Scatola 30x20"},)"
         R"("Dettagli":[{"Prodotto":{"Codice":"A","EAN":"800A"},"Quantita":2},)"
         R"({"Prodotto":{"Codice":"B","EAN":"800B"},"Quantita":1}]}]}})"},
        {"/Labrix/E-Commerce/ScanTipoCartone", R"({"Status":"1","TipoCartone":{"Barcode":"CT2","Modello":"Scatola 40x30"}})"},
        {"/Labrix/Stampa", R"({"Status":"1","Info":{"Spedizione":"BRT","EtichetteTotali":3,"EtichetteStampate":1,)"
                           R"("EtichetteDaStampare":2}})"},
        {"/Labrix/StampaDummyLabel", R"({"Status":"1","Info":{"ShipmentNumber":"SPED-7"}})"},
    };
    return answers;
}

const QByteArray refusal = R"({"Status":"0","Messaggio":"Codice sconosciuto"})";
const LoopbackHost::Answer failure{500, "<html>errore</html>", "text/html", {}, {}, {}};
const QByteArray stamp = R"("UtenteId":7,"Ditta":"D01")";
const QByteArray printTarget = R"("MorvelWayPrintInfo":{"Server":"MW1","Stampante1":3,"Stampante2":4,"UtenteId":90,)"
                               R"("Ditta":"STAMPA"})";

// What is up when the next code is scanned.
enum class Dialog {
    HostRefusal,  // the message of a scan the host refused
    LocalRefusal, // the message of a scan the terminal refused itself (a duplicate, an unknown article)
    Failure,      // what a failed exchange shows (an HTTP 500): the error dialog, or the step's own message
};

// One scan step of one screen.
struct ScanStep
{
    QString screen;   // the screen the step belongs to, as the screen lists name it
    QString step;     // which of its steps
    QStringList walk; // from the opened screen to the step: codes scanned, "@Name" a button touched
    QByteArray path;  // where the step sends its scans; the host refuses or fails them there
    QString next;     // scanned at once while the dialog is up
    QByteArray sent;  // what the host then receives for it, at path (or nextPath)
    // A code the step refuses itself: one already scanned, or one it does not know.
    QString duplicate{};
    // The code the host refuses, or whose exchange fails.
    QString first = u"X1"_s;
    // False where the host's refusal is the password message, which takes input by design.
    bool hostRefusal = true;
    // False where the step sends nothing, or a failed exchange leaves the screen it opened in front.
    bool failure = true;
    // The step shows a failed exchange in its own message, not the error dialog.
    bool failureInMessage = false;
    // The screen opened first, when the step's screen is opened by another one.
    QString opened{};
    // "Key=Value", written before the screen opens.
    QStringList settings{};
    // Where next goes, when not to path.
    QByteArray nextPath{};
    // "Label=text": next stays on the terminal, and the label shows it taken.
    QString effect{};
    // next opens a new screen in place of the one the dialog belongs to, which goes with it.
    bool nextReleasesDialog = false;
    // What the screen's last-scan line says once next is taken; none where next opens a screen
    // of its own, which shows what was read.
    QString lastScan{};
};

QByteArray body(const QByteArray &fields)
{
    return '{' + fields + ',' + stamp + '}';
}

QByteArray labrixBody(const char *modo, bool listaUscita = false)
{
    return body(QByteArray(R"("Modo":")") + modo + R"(","Barcode":"S2",)" + printTarget + R"(,"ControlloListaUscita":)" +
                (listaUscita ? "true" : "false") +
                R"(,"ListaUscita":{"ListaPrelievo":0,"Depositante":"","Linea":"","ListaPrelievoReplica":""})");
}

QByteArray classicPackage(const char *prodotto)
{
    return body(QByteArray(R"("SegnaDoc":"DOC1","SegnaPallet":"P1001","Pallet":"100001","Barcode":"C2",)"
                           R"("ClienteDepositante":"ROSSI","Posizione":"BAIA01","NDdt":"DDT-7","DataDdt":"",)"
                           R"("ProdottoCollo":")") +
                prodotto +
                R"(","RifDocSol":"","DocEntrataCodice":"","ProdottoColloCodice":"","OrdineCodice":"",)"
                R"("NumeroPezzi":0,"BarcodeINuovo":"","Modalita":"","BarcodeEAN":"")");
}

QByteArray newProduct(const char *palletCode, const char *modalita)
{
    return body(QByteArray(R"("ProdottoCollo":"MAGLIA02","SegnaPallet":"P1001","ClienteDepositante":"ROSSI",)"
                           R"("CodicePallet":")") +
                palletCode + R"(","Barcode16_InAggiunta":false,"Opzione20":false,"Modalita":")" + modalita + '"');
}

const QByteArray newPallet = body(R"("SegnaPallet":"P1002","ClienteDepositante":"ROSSI","NumeroDoc":"N-7")");

// Every step of every screen where a scan can be refused or fail. A screen of the screen lists
// that takes no scans is in withoutScanEdit.
const QList<ScanStep> &scanSteps()
{
    static const QList<ScanStep> steps{
        {.screen = u"PosizPalletMainForm"_s, .step = u"pallet"_s, .walk = {}, .path = "/PosizPallet/InputPallet",
         .next = u"P0010"_s, .sent = body(R"("SegnaPallet":"P0010")"),
         .lastScan = u"Pallet P0001 letto, in A0101"_s},
        {.screen = u"PosizPalletMainForm"_s, .step = u"position"_s, .walk = {u"P0001"_s},
         .path = "/PosizPallet/InputPosiz", .next = u"A13"_s,
         .sent = body(R"("Posiz":"A13","Codice":"C9","Depositante":"D01","Segnapallet":"P0001","Posizione":"A0101",)"
                      R"("ColliPresenti":12,"ColliAppartati":2)"),
         .lastScan = u"Pallet P0001 posizionato in A13"_s},
        {.screen = u"RiposizColliMainForm"_s, .step = u"pallet"_s, .walk = {}, .path = "/RiposizColli/InputPallet",
         .next = u"P0010"_s, .sent = body(R"("SegnaPallet":"P0010")"),
         .lastScan = u"Pallet P0001 letto, in BAIA01"_s},
        {.screen = u"RiposizColliMainForm"_s, .step = u"packages"_s, .walk = {u"P0001"_s, u"C1"_s},
         .path = "/RiposizColli/InputCollo", .next = u"C2"_s,
         .sent = body(R"("SegnaDoc":"","SegnaPallet":"P0001","CodicePallet":"C9","Barcode":"C2",)"
                      R"("ClienteDepositante":"ROSSI","Posizione":"BAIA01","NDdt":"","DataDdt":"","ProdottoCollo":"",)"
                      R"("RifDocSol":"","LottoObbligatorio":true)"),
         .duplicate = u"C1"_s,
         .lastScan = u"Collo C2 sul pallet P0001"_s},
        {.screen = u"UscitaCartoniMainForm"_s, .step = u"list"_s, .walk = {}, .path = "/UscitaColli/InputLista",
         .next = u"SL42"_s, .sent = body(R"("Lista":"SL42")"),
         .lastScan = u"Lista SL42 letta (DEP1)"_s},
        {.screen = u"UscitaCartoniMainForm"_s, .step = u"cartons"_s,
         .walk = {u"SL42"_s, u"@ButtonUscitaCartoni"_s, u"C1"_s}, .path = "/UscitaColli/InputCartone", .next = u"C2"_s,
         .sent = body(R"("Cartone":"C2","Lista":"SL42","ClienteDepositante":"DEP1")"), .duplicate = u"C1"_s,
         .lastScan = u"Cartone C2 uscito (pallet 3)"_s},
        {.screen = u"ControlloPalletMainForm"_s, .step = u"pallet"_s, .walk = {},
         .path = "/ControlloColli/ControlloPallet", .next = u"P1002"_s, .sent = body(R"("Pallet":"P1002")"),
         .lastScan = u"Pallet P1001 letto, in BAIA01"_s},
        {.screen = u"ControlloPalletMainForm"_s, .step = u"packages"_s, .walk = {u"P1001"_s, u"K1"_s},
         .path = "/ControlloColli/ControlloPalletCollo", .next = u"K2"_s,
         .sent = body(R"("Collo":"K2","Pallet":"100001")"), .duplicate = u"K1"_s,
         .lastScan = u"Collo K2 controllato sul pallet P1001"_s},
        {.screen = u"ControlloColliMainForm"_s, .step = u"package"_s, .walk = {},
         .path = "/ControlloColli/ControlloCollo", .next = u"K2"_s, .sent = body(R"("Collo":"K2")"),
         .lastScan = u"Collo K2 sul pallet P1001"_s},
        {.screen = u"InColliClassPForm"_s, .step = u"document"_s, .walk = {}, .path = "/InColli/ClassP/InputDoc",
         .next = u"DOC2"_s, .sent = body(R"("SegnaDoc":"DOC2")"),
         .lastScan = u"Documento DDT-7 letto (ROSSI)"_s},
        {.screen = u"InColliClassPForm"_s, .step = u"pallet"_s, .walk = {u"DOC1"_s, u"@ButtonSelPallet"_s},
         .path = "/InColli/ClassP/InputPallet", .next = u"P1002"_s,
         .sent = body(R"("SegnaPallet":"P1002","ClienteDepositante":"ROSSI","NumeroDoc":"")"),
         .hostRefusal = false,
         .lastScan = u"Pallet P1001 letto, in BAIA01"_s},
        {.screen = u"InColliClassPForm"_s, .step = u"packages"_s,
         .walk = {u"DOC1"_s, u"@ButtonSelPallet"_s, u"P1001"_s, u"@ButtonIngressoColli"_s, u"C1"_s},
         .path = "/InColli/ClassP/InputCollo", .next = u"C2"_s, .sent = classicPackage(""), .duplicate = u"C1"_s,
         .lastScan = u"Collo C2 sul pallet P1001"_s},
        {.screen = u"InColliClassMForm"_s, .step = u"document"_s, .walk = {}, .path = "/InColli/ClassM/InputDoc",
         .next = u"DOC2"_s, .sent = body(R"("SegnaDoc":"DOC2")"),
         .lastScan = u"Documento DDT-7 letto (ROSSI)"_s},
        {.screen = u"InColliClassMForm"_s, .step = u"pallet"_s, .walk = {u"DOC1"_s, u"@ButtonSelPallet"_s},
         .path = "/InColli/ClassM/InputPallet", .next = u"P1002"_s,
         .sent = body(R"("SegnaPallet":"P1002","ClienteDepositante":"ROSSI","NumeroDoc":"")"),
         .hostRefusal = false,
         .lastScan = u"Pallet P1001 letto, in BAIA01"_s},
        {.screen = u"InColliClassMForm"_s, .step = u"product"_s,
         .walk = {u"DOC1"_s, u"@ButtonSelPallet"_s, u"P1001"_s, u"@ButtonIngressoColli"_s},
         .path = "/InColli/ClassM/InputProdCollo", .next = u"MAGLIA02"_s, .sent = newProduct("", ""),
         .hostRefusal = false,
         .lastScan = u"Prodotto collo MAGLIA02 letto"_s},
        {.screen = u"InColliClassMForm"_s, .step = u"packages"_s,
         .walk = {u"DOC1"_s, u"@ButtonSelPallet"_s, u"P1001"_s, u"@ButtonIngressoColli"_s, u"MAGLIA01"_s,
                  u"@ButtonIngressoColli"_s, u"C1"_s},
         .path = "/InColli/ClassM/InputCollo", .next = u"C2"_s, .sent = classicPackage("MAGLIA01"),
         .duplicate = u"C1"_s,
         .lastScan = u"Collo C2 sul pallet P1001"_s},
        {.screen = u"InColliINuovoForm"_s, .step = u"document"_s, .walk = {}, .path = "/InColli/INuovo/InputDoc",
         .next = u"DDT2"_s, .sent = body(R"("SegnaDoc":"DDT2")"),
         .lastScan = u"Documento N-7 letto (ROSSI)"_s},
        {.screen = u"InColliINuovoForm"_s, .step = u"pallet"_s, .walk = {u"DDT1"_s},
         .path = "/InColli/INuovo/InputPallet", .next = u"P1002"_s, .sent = newPallet,
         .lastScan = u"Pallet P1001 letto, in BAIA01"_s},
        {.screen = u"InColliINuovoForm"_s, .step = u"product"_s, .walk = {u"DDT1"_s, u"P1001"_s},
         .path = "/InColli/INuovo/InputProdCollo", .next = u"MAGLIA02"_s, .sent = newProduct("100001", ""),
         .lastScan = u"Prodotto MAGLIA01 letto (ordine ORD5)"_s},
        {.screen = u"InColliINuovoForm"_s, .step = u"package"_s, .walk = {u"DDT1"_s, u"P1001"_s, u"MAGLIA01"_s},
         .path = "/InColli/INuovo/InputCollo", .next = u"C2"_s,
         .sent = body(R"("SegnaDoc":"DDT-HOST","SegnaPallet":"P1001","Pallet":"100001","Barcode":"C2",)"
                      R"("ClienteDepositante":"ROSSI","Posizione":"BAIA01","NDdt":"N-7","DataDdt":"",)"
                      R"("ProdottoCollo":"MAGLIA01","RifDocSol":"","DocEntrataCodice":"DE77",)"
                      R"("ProdottoColloCodice":"MAGLIA01","OrdineCodice":"ORD5","NumeroPezzi":1234,)"
                      R"("BarcodeINuovo":"BI-MAGLIA01","Modalita":"","BarcodeEAN":"")"),
         .lastScan = u"Collo C1 sul pallet P1001"_s},
        {.screen = u"InColliCommerceForm"_s, .step = u"document"_s, .walk = {}, .path = "/InColli/INuovo/InputDoc",
         .next = u"DDT2"_s, .sent = body(R"("SegnaDoc":"DDT2")"),
         .lastScan = u"Documento N-7 letto (ROSSI)"_s},
        {.screen = u"InColliCommerceForm"_s, .step = u"pallet"_s, .walk = {u"DDT1"_s},
         .path = "/InColli/INuovo/InputPallet", .next = u"P1002"_s, .sent = newPallet,
         .lastScan = u"Pallet P1001 letto, in BAIA01"_s},
        {.screen = u"InColliCommerceForm"_s, .step = u"product"_s, .walk = {u"DDT1"_s, u"P1001"_s},
         .path = "/InColli/INuovo/InputProdCollo", .next = u"MAGLIA02"_s, .sent = newProduct("100001", "Commerce"),
         // The product taken, the terminal enters its package at once: the line says the last.
         .lastScan = u"Collo C1 sul pallet P1001"_s},
        {.screen = u"LabrixECommerceForm"_s, .step = u"pick list"_s, .walk = {},
         .path = "/Labrix/E-Commerce/ScanPkList", .next = u"LAV-78"_s, .sent = body(R"("Barcode":"LAV-78")"),
         .failureInMessage = true,
         .lastScan = u"Picking LAV-77 letto: 3 articoli"_s},
        {.screen = u"LabrixECommerceForm"_s, .step = u"carton type"_s, .walk = {u"LAV-77"_s},
         .path = "/Labrix/E-Commerce/ScanTipoCartone", .next = u"CT2"_s, .sent = body(R"("Barcode":"CT2")"),
         .failureInMessage = true,
         .lastScan = u"Cartone 1 aperto: Scatola 40x30"_s},
        {.screen = u"LabrixECommerceForm"_s, .step = u"articles"_s, .walk = {u"LAV-77"_s, u"CT2"_s}, .path = {},
         .next = u"800A"_s, .sent = {}, .duplicate = u"Z9"_s, .hostRefusal = false, .failure = false,
         .effect = u"LabelContatore=1"_s,
         .lastScan = u"Articolo A nel cartone 1"_s},
        {.screen = u"LabrixECommerceForm"_s, .step = u"articles, removing"_s,
         .walk = {u"LAV-77"_s, u"CT2"_s, u"800A"_s, u"@ButtonFunc1"_s}, .path = {}, .next = u"800A"_s, .sent = {},
         .duplicate = u"800B"_s, .hostRefusal = false, .failure = false, .effect = u"LabelContatore=0"_s,
         .lastScan = u"Articolo A tolto dal cartone 1"_s},
        {.screen = u"LabrixForm"_s, .step = u"code"_s, .walk = {}, .path = "/Labrix/Stampa", .next = u"S2"_s,
         .sent = labrixBody("Standard"), .failureInMessage = true,
         .lastScan = u"Etichetta stampata: S2 (BRT)"_s},
        {.screen = u"LabrixForm pick list"_s, .step = u"code"_s, .walk = {}, .path = "/Labrix/Stampa", .next = u"S2"_s,
         .sent = labrixBody("Standard", true), .failureInMessage = true,
         .lastScan = u"Etichetta stampata: S2 (BRT)"_s},
        {.screen = u"LabrixForm Albaran"_s, .step = u"code"_s, .walk = {}, .path = "/Labrix/Stampa", .next = u"S2"_s,
         .sent = labrixBody("Albaran"), .failureInMessage = true,
         .lastScan = u"Etichetta stampata: S2 (BRT)"_s},
        {.screen = u"DummyLabelForm"_s, .step = u"code"_s, .walk = {}, .path = "/Labrix/StampaDummyLabel",
         .next = u"QRT2"_s, .sent = body(R"("Barcode":"QRT2",)" + printTarget),
         .lastScan = u"Ref. Last print: SPED-7"_s},
        {.screen = u"InsDatiPalletForm"_s, .step = u"from the placeholder labels"_s, .walk = {},
         .path = "/DatiPallet/Carica", .next = u"QRT2"_s,
         .sent = body(R"("Barcode":"QRT2","Cartoni":[],"Id":0,"Lunghezza":0,"Larghezza":0,"Altezza":0,"Volume":0,)"
                      R"("Peso":0,"FlagFilmatura":false,"NrColli":0)"),
         .failure = false, .opened = u"DummyLabelForm"_s, .settings = {u"DummyLabelOpAvanzata=1"_s},
         .nextReleasesDialog = true},
        {.screen = u"InsDatiPalletForm"_s, .step = u"from the cartons"_s,
         .walk = {u"SL42"_s, u"@ButtonUscitaCartoni"_s}, .path = "/DatiPallet/Carica", .next = u"C2"_s,
         .sent = body(R"("Cartone":"C2","Lista":"SL42","ClienteDepositante":"DEP1")"), .first = u"PALA1"_s,
         .failure = false, .opened = u"UscitaCartoniMainForm"_s, .nextPath = "/UscitaColli/InputCartone",
         .lastScan = u"Cartone C2 uscito (pallet 3)"_s},
    };
    return steps;
}

// The screens of the lists that take no scans, and why.
const std::set<QString> &withoutScanEdit()
{
    static const std::set<QString> screens{
        u"MainForm"_s, u"IngressoColliForm"_s, u"RiposizColliForm"_s, u"UscitaColliForm"_s,
        u"ControlliColliForm"_s, // menus: numbered buttons and keys
        u"TLoginForm"_s, u"TSelezionaDittaForm"_s, u"TImpostazioniForm"_s,
        u"LabrixImpostazioniForm"_s, // the operator types there, the scanner does not
        u"UscitaColliInterrogaListaForm"_s, // a list to read
        u"DiagnosticaForm"_s, // its scanner test shows every key scanned, and sends nothing
        u"FormScan"_s, u"FormCamera"_s, u"FormPicture"_s, u"LeggiCodiceForm"_s, // the camera reads the codes
        u"ConfermaConfigurazioneForm"_s, // a code's changes, to apply or leave
        u"TTermInfoForm"_s, u"TTermInfo3Form"_s, u"TTermInfo7Form"_s, u"TInputBoxMultiDeviceForm"_s, u"message"_s,
        u"message panel"_s, u"question"_s, u"warning question"_s, u"ErrorDialog"_s,
        u"AttesaReteForm"_s, // the dialogs themselves
        // Step frames pictured alone: their scans are their screens' rows.
        u"InColliInputProdColloForm"_s, u"InColliInputColliForm"_s, u"InColliInputDocForm"_s,
        u"InColliInputPalletOkForm"_s, u"InColliInputDocOkForm"_s, u"LabrixECommerceTipoCrtFrame"_s,
        u"LabrixECommerceArticoliFrame"_s, u"LabrixECommerceDettCrtFrame"_s,
    };
    return screens;
}

QString dialogName(Dialog dialog)
{
    switch (dialog) {
    case Dialog::HostRefusal:
        return u"refused by the host"_s;
    case Dialog::LocalRefusal:
        return u"refused by the terminal"_s;
    case Dialog::Failure:
        return u"failed exchange"_s;
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Dialog)

// A scan made while a message or an error dialog is up is never lost. On every screen with a
// scan edit, brought to its scan step, a refusal or the error of a failed exchange is put up,
// and the next code is scanned at once into whatever window has the keyboard, without touching
// "Ok": it reaches the step and runs as usual. The dialog stays until a touch on its "Ok".
// On the same screens: a failed code is replaced by the next scan, a code scanned on a page
// without a scan edit is never dropped without a word, and the back key does what the screen's
// "Annulla" or "Chiudi" does.
class TestScanUnderDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FTerminal = std::make_unique<HostedTerminal>();
        for (const auto &[path, answer] : accepted())
            FTerminal->host.answerJson(path, answer);
        LogInForTest(QStringLiteral("D01"));
    }
    void cleanup()
    {
        if (FMenu)
            for (const TLabrixECommerceForm *packing : FMenu->findChildren<TLabrixECommerceForm *>())
                QTRY_VERIFY(!packing->Session() || !packing->Session()->IsBusy());
        BackgroundRequestPool()->waitForDone();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        FMenu.reset();
        FHandHeld.reset();
        while (QMessageBox *error = visibleErrorDialog())
            delete error;
        FTerminal.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void nextScanWhileDialogIsUp_runsAsUsual_data()
    {
        QTest::addColumn<int>("step"); // in scanSteps(); -1: a screen with no row
        QTest::addColumn<QString>("screen");
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<bool>("handHeld");

        std::set<QString> listed = withoutScanEdit();
        for (qsizetype i = 0; i < scanSteps().size(); ++i) {
            const ScanStep &step = scanSteps()[i];
            listed.insert(step.screen);
            QList<Dialog> dialogs;
            if (step.hostRefusal)
                dialogs << Dialog::HostRefusal;
            if (!step.duplicate.isEmpty())
                dialogs << Dialog::LocalRefusal;
            if (step.failure)
                dialogs << Dialog::Failure;
            for (const Dialog dialog : dialogs)
                for (const bool handHeld : {false, true})
                    QTest::addRow("%s %s, %s%s", qPrintable(step.screen), qPrintable(step.step),
                                  qPrintable(dialogName(dialog)), handHeld ? ", hand-held" : "")
                        << int(i) << step.screen << dialog << handHeld;
        }

        const HostedTerminal terminal;
        const TMainForm menu;
        QStringList screens = startupScreens(&menu);
        for (const auto &[name, open] : otherScreens())
            screens << name;
        for (const QString &screen : screens)
            if (!listed.contains(screen))
                QTest::addRow("%s", qPrintable(screen)) << -1 << screen << Dialog::HostRefusal << false;
    }
    void nextScanWhileDialogIsUp_runsAsUsual()
    {
        QFETCH(int, step);
        QFETCH(QString, screen);
        QFETCH(Dialog, dialog);
        QFETCH(bool, handHeld);
        if (step < 0)
            QFAIL(qPrintable(screen + u": list its scan steps in scanSteps(), or add it to withoutScanEdit()"_s));
        const ScanStep &row = scanSteps()[step];

        openAndWalk(row.opened.isEmpty() ? row.screen : row.opened, row.walk, handHeld, row.settings);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(scanEdit());
        const QPointer<QLineEdit> edit = scanEdit();

        QPointer<QWidget> shown;
        if (dialog == Dialog::LocalRefusal) {
            ScanIntoFocusedWindow(row.duplicate);
        } else {
            if (dialog == Dialog::HostRefusal)
                FTerminal->host.answerJson(row.path, refusal);
            else
                FTerminal->host.answer(row.path, failure);
            ScanIntoFocusedWindow(row.first);
        }
        if (dialog == Dialog::Failure && !row.failureInMessage) {
            QTRY_VERIFY(shownError());
            shown = shownError();
        } else {
            QTRY_COMPARE(messagesUp(), 1);
            shown = shownMessage();
        }
        if (dialog == Dialog::HostRefusal)
            QCOMPARE(messageText(shown), u"Codice sconosciuto"_s);
        else if (dialog == Dialog::Failure)
            QVERIFY2(messageText(shown).contains(u"HTTP 500"_s), qPrintable(messageText(shown)));
        // The keyboard stays with the screen the scanner types into.
        QTRY_COMPARE(QGuiApplication::focusWindow(), edit->window()->windowHandle());
        if (!row.path.isEmpty())
            FTerminal->host.answerJson(row.path, accepted().at(row.path));
        const QByteArray nextPath = row.nextPath.isEmpty() ? row.path : row.nextPath;
        const int before = FTerminal->host.requestsTo(nextPath);

        ScanIntoFocusedWindow(row.next);

        if (row.effect.isEmpty()) {
            QTRY_COMPARE(FTerminal->host.requestsTo(nextPath), before + 1);
            QCOMPARE(FTerminal->host.lastBodyTo(nextPath), row.sent);
        } else {
            const QString label = row.effect.section(u'=', 0, 0);
            QTRY_COMPARE(edit->window()->findChild<QLabel *>(label)->text(), row.effect.section(u'=', 1));
            QCOMPARE(FTerminal->host.requestsTo(nextPath), before);
        }
        if (row.nextReleasesDialog) {
            QTRY_VERIFY(!shown);
            return;
        }
        // Still up, until a touch on its "Ok".
        QVERIFY(shown && shown->isVisible());
        touchOk(shown);
        QTRY_VERIFY(!shown || !shown->isVisible());
    }

    // Every scan screen keeps one line saying what its last scan taken did, above its scan edit,
    // for the operator who looked away during the flash: a scan the host takes shows the step's
    // text from the host's answer, in the operator's language; a scan refused after it leaves
    // the line as it was.
    void acceptedScan_saysWhatItDid_refusedScanLeavesIt_data()
    {
        QTest::addColumn<int>("step"); // in scanSteps()
        QTest::addColumn<QByteArray>("translations"); // the host's tables; empty: none
        QTest::addColumn<QString>("line");
        for (qsizetype i = 0; i < scanSteps().size(); ++i) {
            const ScanStep &step = scanSteps()[i];
            if (!step.lastScan.isEmpty())
                QTest::addRow("%s %s", qPrintable(step.screen), qPrintable(step.step))
                    << int(i) << QByteArray() << step.lastScan;
        }
        const auto position = std::find_if(scanSteps().cbegin(), scanSteps().cend(), [](const ScanStep &step) {
            return step.screen == u"PosizPalletMainForm" && step.step == u"position";
        });
        QTest::newRow("PosizPalletMainForm position, English operator")
            << int(position - scanSteps().cbegin())
            << QByteArray(R"({"Lingua1":2,"Lingua2":1,"Lingue":[{"ComponentName":"#MSG051","CodiceLingua":2,)"
                          R"("Testo":"Pallet %s put away in %s"}]})")
            << u"Pallet P0001 put away in A13"_s;
    }
    void acceptedScan_saysWhatItDid_refusedScanLeavesIt()
    {
        QFETCH(int, step);
        QFETCH(QByteArray, translations);
        QFETCH(QString, line);
        const ScanStep &row = scanSteps()[step];
        if (!translations.isEmpty())
            FTerminal->host.answerJson("/user/lingue", translations);
        openAndWalk(row.opened.isEmpty() ? row.screen : row.opened, row.walk, false, row.settings);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(scanEdit());
        const QPointer<QLineEdit> edit = scanEdit();
        const QPointer<LastScanLine> shown = edit->window()->findChild<LastScanLine *>();
        QVERIFY(shown);

        ScanIntoFocusedWindow(row.next);

        QTRY_COMPARE(shown->text(), line);
        QVERIFY(shown->isVisible());

        // Whatever step the screen is at now, the host refuses its scan, or the step itself does.
        for (const auto &[path, answer] : accepted())
            if (!path.startsWith("/user/") && path != "/Labrix/LeggiConf")
                FTerminal->host.answerJson(path, refusal);
        const ScanOutcomes outcomes;
        // Ready for it: at the next step's edit, or at a page without one that leads on.
        QTRY_VERIFY(scanEdit() ||
                    (!edit->isVisible() && QGuiApplication::focusWindow() == edit->window()->windowHandle()));
        ScanIntoFocusedWindow(u"X1"_s);
        QTRY_VERIFY(outcomes.outcomes().contains(ScanOutcome::Refused));
        QCOMPARE(shown->text(), line);
    }

    // A scan whose exchange fails because the host cannot be reached keeps its code in the
    // edit for another try, selected: the same code scanned again, while the failure shows, after
    // its "Ok", or after the edit lost its selection to a focus that went and came back (as
    // window managers move it), reaches the host once, not after the failed one.
    void failedScan_sameCodeScannedAgainReplacesIt_data()
    {
        QTest::addColumn<int>("step"); // in scanSteps()
        QTest::addColumn<bool>("handHeld");
        QTest::addColumn<QString>("then");
        for (qsizetype i = 0; i < scanSteps().size(); ++i) {
            const ScanStep &step = scanSteps()[i];
            if (!step.failure)
                continue;
            for (const bool handHeld : {false, true})
                for (const char *then : {"at once", "after Ok", "focus away and back"})
                    QTest::addRow("%s %s, %s%s", qPrintable(step.screen), qPrintable(step.step), then,
                                  handHeld ? ", hand-held" : "")
                        << int(i) << handHeld << QString::fromLatin1(then);
        }
    }
    void failedScan_sameCodeScannedAgainReplacesIt()
    {
        QFETCH(int, step);
        QFETCH(bool, handHeld);
        QFETCH(QString, then);
        const ScanStep &row = scanSteps()[step];
        openAndWalk(row.screen, row.walk, handHeld, row.settings);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(scanEdit());
        const QPointer<QLineEdit> edit = scanEdit();
        const QString hostUrl = ReadSetting(u"Url"_s);
        {
            const LoopbackHost gone;
            WriteSetting(u"Url"_s, gone.url());
        } // closed: its address refuses connections

        ScanIntoFocusedWindow(row.next);
        QPointer<QWidget> shown;
        if (row.failureInMessage) {
            QTRY_COMPARE(messagesUp(), 1);
            shown = shownMessage();
        } else {
            QTRY_VERIFY(shownError());
            shown = shownError();
        }
        WriteSetting(u"Url"_s, hostUrl);
        if (then != u"at once") {
            touchOk(shown);
            QTRY_VERIFY(!shown || !shown->isVisible());
        }
        if (then == u"focus away and back") {
            edit->clearFocus();
            edit->setFocus();
        }
        QTRY_COMPARE(QGuiApplication::focusWindow(), edit->window()->windowHandle());
        const int before = FTerminal->host.requestsTo(row.path);

        ScanIntoFocusedWindow(row.next);

        QTRY_COMPARE(FTerminal->host.requestsTo(row.path), before + 1);
        QCOMPARE(FTerminal->host.lastBodyTo(row.path), row.sent);
    }

    // No scan is dropped without a word on a page without a scan edit: a page that leads on to
    // one scan step hands the code to that step, another refuses it and says which button to press.
    void codeOnPageWithoutScanEdit_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("walk");
        QTest::addColumn<QByteArray>("refusedOnTheWay"); // a path the host refuses during the walk
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("path"); // where the code goes; empty: refused
        QTest::addColumn<QByteArray>("sent");
        const QStringList classPallet{u"DOC1"_s, u"@ButtonSelPallet"_s, u"P1001"_s};
        const QByteArray palletSent = body(R"("SegnaPallet":"P1002","ClienteDepositante":"ROSSI","NumeroDoc":"")");
        QTest::newRow("goods in P, document summary")
            << u"InColliClassPForm"_s << QStringList{u"DOC1"_s} << QByteArray() << u"InColliInputDocOkForm"_s
            << u"P1002"_s << QByteArray("/InColli/ClassP/InputPallet") << palletSent;
        QTest::newRow("goods in M, document summary")
            << u"InColliClassMForm"_s << QStringList{u"DOC1"_s} << QByteArray() << u"InColliInputDocOkForm"_s
            << u"P1002"_s << QByteArray("/InColli/ClassM/InputPallet") << palletSent;
        QTest::newRow("goods in P, pallet summary")
            << u"InColliClassPForm"_s << classPallet << QByteArray() << u"InColliInputPalletOkForm"_s << u"C2"_s
            << QByteArray("/InColli/ClassP/InputCollo") << classicPackage("");
        QTest::newRow("goods in M, pallet summary")
            << u"InColliClassMForm"_s << classPallet << QByteArray() << u"InColliInputPalletOkForm"_s
            << u"MAGLIA02"_s << QByteArray("/InColli/ClassM/InputProdCollo") << newProduct("", "");
        QTest::newRow("goods in M, product summary")
            << u"InColliClassMForm"_s << (classPallet + QStringList{u"@ButtonIngressoColli"_s, u"MAGLIA01"_s})
            << QByteArray() << u"InColliInputProdColloOkForm"_s << u"C2"_s << QByteArray("/InColli/ClassM/InputCollo")
            << classicPackage("MAGLIA01");
        QTest::newRow("cartons, list confirmation")
            << u"UscitaCartoniMainForm"_s << QStringList{u"SL42"_s} << QByteArray() << u"UscitaColliListaConfermaForm"_s
            << u"C2"_s << QByteArray("/UscitaColli/InputCartone")
            << body(R"("Cartone":"C2","Lista":"SL42","ClienteDepositante":"DEP1")");
        QTest::newRow("commerce, package refused")
            << u"InColliCommerceForm"_s << QStringList{u"DDT1"_s, u"P1001"_s, u"MAGLIA01"_s}
            << QByteArray("/InColli/INuovo/InputCollo") << u"InColliINuovoBarcodeCommerceForm"_s << u"C9"_s
            << QByteArray() << QByteArray();
    }
    void codeOnPageWithoutScanEdit()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, walk);
        QFETCH(QByteArray, refusedOnTheWay);
        QFETCH(QString, page);
        QFETCH(QString, code);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, sent);
        if (!refusedOnTheWay.isEmpty())
            FTerminal->host.answerJson(refusedOnTheWay, refusal);
        openAndWalk(screen, walk, false);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(visibleControl(page));
        QTRY_COMPARE(QGuiApplication::focusWindow(), visibleControl(page)->window()->windowHandle());
        const qsizetype requestsBefore = FTerminal->host.requestCount();
        const QList<TTermInfoForm *> messagesBefore = openDialogs<TTermInfoForm>();
        const ScanOutcomes outcomes;

        ScanIntoFocusedWindow(code);

        if (path.isEmpty()) {
            QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), messagesBefore.size() + 1);
            QStringList texts;
            for (const TTermInfoForm *message : openDialogs<TTermInfoForm>())
                if (!messagesBefore.contains(message))
                    texts << message->LabelInfo()->text();
            QCOMPARE(texts, QStringList{u"Codice "_s + code + u" non accettato in questa pagina: premere \"Annulla\"."_s});
            QCOMPARE(outcomes.outcomes(), QList<ScanOutcome>{ScanOutcome::Refused});
            QCOMPARE(FTerminal->host.requestCount(), requestsBefore);
        } else {
            QTRY_COMPARE(FTerminal->host.requestsTo(path), 1);
            QCOMPARE(FTerminal->host.lastBodyTo(path), sent);
            QTRY_COMPARE(outcomes.outcomes(), QList<ScanOutcome>{ScanOutcome::Accepted});
        }
    }

    // The back key of the hand-helds (Esc) does what the screen's "Annulla" does, or where it has
    // none, its "Chiudi", with its question. The main menu stays: closing it ends the application.
    void backKey_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("walk");
        QTest::addColumn<QString>("after"); // "closed", "stays", "page Frame" or "question Text"
        QTest::newRow("positioning, pallet") << u"PosizPalletMainForm"_s << QStringList() << u"closed"_s;
        QTest::newRow("positioning, position")
            << u"PosizPalletMainForm"_s << QStringList{u"P0001"_s} << u"page PosizPalletPalletForm"_s;
        QTest::newRow("goods in, document") << u"InColliClassPForm"_s << QStringList() << u"closed"_s;
        QTest::newRow("goods in, document summary")
            << u"InColliClassPForm"_s << QStringList{u"DOC1"_s} << u"page InColliInputDocForm"_s;
        QTest::newRow("cartons, list confirmation")
            << u"UscitaCartoniMainForm"_s << QStringList{u"SL42"_s} << u"question Effettuare un cambio lista?"_s;
        QTest::newRow("cartons, cartons")
            << u"UscitaCartoniMainForm"_s << QStringList{u"SL42"_s, u"@ButtonUscitaCartoni"_s} << u"closed"_s;
        for (const char *menu : {"IngressoColliForm", "RiposizColliForm", "UscitaColliForm", "ControlliColliForm"})
            QTest::newRow(menu) << QString::fromLatin1(menu) << QStringList() << u"closed"_s;
        QTest::newRow("settings") << u"TImpostazioniForm"_s << QStringList() << u"closed"_s;
        QTest::newRow("diagnostics") << u"DiagnosticaForm"_s << QStringList() << u"closed"_s;
        QTest::newRow("company selection") << u"TSelezionaDittaForm"_s << QStringList() << u"closed"_s;
        QTest::newRow("main menu") << u"MainForm"_s << QStringList() << u"stays"_s;
    }
    void backKey()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, walk);
        QFETCH(QString, after);
        openAndWalk(screen, walk, false);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(QApplication::activeWindow());
        const QPointer<QWidget> window = QApplication::activeWindow();
        QTRY_VERIFY(MenuKeysTaken(window));

        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);

        if (after == u"closed") {
            QTRY_VERIFY(!window || !window->isVisible());
        } else if (after == u"stays") {
            QVERIFY(window->isVisible());
            QVERIFY(openDialogs<TTermInfoForm>().isEmpty());
        } else if (after.startsWith(u"page ")) {
            QTRY_VERIFY(visibleControl(after.mid(5)));
            QVERIFY(window->isVisible());
        } else {
            QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), 1);
            QCOMPARE(openDialogs<TTermInfoForm>().constFirst()->LabelInfo()->text(), after.mid(9));
        }
    }

private:
    // Opens screen over a new main menu and goes through walk: codes scanned, "@Name" a button
    // touched. settings ("Key=Value") are written first.
    void openAndWalk(const QString &screen, const QStringList &walk, bool handHeld, const QStringList &settings = {})
    {
        WriteSetting(u"SchermoIntero"_s, handHeld ? u"1"_s : u"0"_s);
        for (const QString &setting : settings)
            WriteSetting(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        FHandHeld = std::make_unique<HandHeldWindows>();
        QCOMPARE(FHandHeld->active(), handHeld);
        FMenu = std::make_unique<TMainForm>();
        QWidget *opened = screenWindow(FMenu.get(), screen);
        QVERIFY2(opened, qPrintable(screen));
        opened->show();
        QTRY_COMPARE(QGuiApplication::focusWindow(), opened->windowHandle());
        for (const QString &action : walk) {
            if (action.startsWith(u'@')) {
                TOUCH(buttonOnScreen(action.mid(1)));
            } else {
                // A step takes scans once the keyboard is in its edit (packing answers in the background).
                QTRY_VERIFY(scanEdit());
                ScanIntoFocusedWindow(action);
            }
        }
    }
    // The control called name that the operator sees (the start-up list keeps hidden ones).
    static QWidget *visibleControl(const QString &name)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            for (QWidget *control : w->findChildren<QWidget *>(name))
                if (control->isVisible())
                    return control;
        return nullptr;
    }
    // The "Ok" of a dialog, or of a panel, which is under packing's busy overlay until the host
    // has answered.
    static void touchOk(QWidget *shown)
    {
        if (auto *error = qobject_cast<QMessageBox *>(shown)) {
            TOUCH(error->button(QMessageBox::Ok));
        } else {
            QTRY_VERIFY(isTouchable(buttonOf(shown, "ButtonOk")));
            TOUCH(buttonOf(shown, "ButtonOk"));
        }
    }
    // The edit the keyboard is in, on a screen ready for the next scan.
    static QLineEdit *scanEdit()
    {
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return edit && edit->isVisible() && edit->window()->windowHandle() == QGuiApplication::focusWindow() ? edit
                                                                                                            : nullptr;
    }
    // The button called name on the screen the keyboard is in.
    static QPushButton *buttonOnScreen(const QString &name)
    {
        const QWindow *focus = QGuiApplication::focusWindow();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == focus)
                for (QPushButton *button : w->findChildren<QPushButton *>(name))
                    if (button->isVisible())
                        return button;
        return nullptr;
    }

    std::unique_ptr<HostedTerminal> FTerminal;
    std::unique_ptr<HandHeldWindows> FHandHeld;
    std::unique_ptr<TMainForm> FMenu;
};

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestScanUnderDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scanunderdialog.moc"
