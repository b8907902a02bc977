#pragma once

#include "ErrorDialog.h"
#include "ErrorDialogs.h"
#include "FakeCameraSource.h"
#include "SupportLog.h"
#include "TAttesaReteForm.h"
#include "TConfermaConfigurazioneForm.h"
#include "TControlliColliForm.h"
#include "TDiagnosticaForm.h"
#include "TFormCamera.h"
#include "TFormPicture.h"
#include "TFormScan.h"
#include "TLabrixECommerceArticoliFrame.h"
#include "TLabrixECommerceDettCrtFrame.h"
#include "TLabrixECommerceForm.h"
#include "TLabrixECommerceSession.h"
#include "TLabrixECommerceTipoCrtFrame.h"
#include "TLabrixForm.h"
#include "TLabrixImpostazioniForm.h"
#include "TLeggiCodiceForm.h"
#include "TMainForm.h"
#include "TRiposizColliForm.h"
#include "TTermInfoForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>
#include <map>

// Every screen and dialog of the terminal, by name: the menu's start-up list and the screens
// opened elsewhere. The tests that must hold for every screen take their rows from here, so a
// new screen cannot slip past them.

// The longest kind of host message, for the dialogs.
inline const QString longMessage = QStringLiteral("Il collo COLMAGLIA001-S42-0001 è già stato sparato sul pallet PN0001");

// A window's or control's name: its object name, else its class.
inline QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A packing step's frame alone in a window of its own, as the packing screen shows one at a time.
template <class Frame>
QWidget *packingStep(TMainForm *menu, const char *name)
{
    auto *window = new QWidget(menu, Qt::Window);
    window->setObjectName(QLatin1String(name));
    auto *session = new TLabrixECommerceSession(window);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new Frame(window, session);
    layout->addWidget(frame);
    // As the packing screen shows it: drawn for the step it stands for.
    if constexpr (requires { frame->Update(); })
        frame->Update();
    return window;
}

// The screens that are not in the menu's start-up list, by row name, opened over the menu.
using Opener = std::function<QWidget *(TMainForm *menu)>;
inline const std::map<QString, Opener> &otherScreens()
{
    static const std::map<QString, Opener> screens{
        {QStringLiteral("MainForm"), [](TMainForm *menu) -> QWidget * { return menu; }},
        {QStringLiteral("RiposizColliForm"), [](TMainForm *menu) -> QWidget * { return new TRiposizColliForm(menu); }},
        {QStringLiteral("ControlliColliForm"),
         [](TMainForm *menu) -> QWidget * { return new TControlliColliForm(menu); }},
        {QStringLiteral("DiagnosticaForm"),
         [](TMainForm *menu) -> QWidget * { return new TDiagnosticaForm(menu, InstalledSupportLog()); }},
        {QStringLiteral("LabrixImpostazioniForm"),
         [](TMainForm *menu) -> QWidget * { return new TLabrixImpostazioniForm(menu); }},
        {QStringLiteral("LabrixForm"),
         [](TMainForm *menu) -> QWidget * { return new TLabrixForm(menu, TLabrixModo::lbmStandard); }},
        {QStringLiteral("LabrixForm pick list"),
         [](TMainForm *menu) -> QWidget * { return new TLabrixForm(menu, TLabrixModo::lbmStandard, true); }},
        {QStringLiteral("LabrixForm Albaran"),
         [](TMainForm *menu) -> QWidget * { return new TLabrixForm(menu, TLabrixModo::lbmAlbaran); }},
        {QStringLiteral("FormScan"),
         [](TMainForm *menu) -> QWidget * {
             return new TFormScan(menu, std::make_unique<TFakeCameraSource>(), TLabrixModo::lbmStandard,
                                  TLabrixMorvelWayPrintInfo(), std::make_shared<TLabrixListaUscita>(), false);
         }},
        {QStringLiteral("FormCamera"),
         [](TMainForm *menu) -> QWidget * {
             // Whole frames of a camera, far larger than the screen.
             QImage frame(1302, 842, QImage::Format_RGB32);
             frame.fill(Qt::darkGray);
             return new TFormCamera(menu, std::make_unique<TFakeCameraSource>(QList<QImage>{frame}));
         }},
        {QStringLiteral("FormPicture"), [](TMainForm *menu) -> QWidget * { return new TFormPicture(menu); }},
        {QStringLiteral("LeggiCodiceForm"),
         [](TMainForm *menu) -> QWidget * {
             QImage frame(1280, 720, QImage::Format_RGB32);
             frame.fill(Qt::darkGray);
             return new TLeggiCodiceForm(menu, std::make_unique<TFakeCameraSource>(QList<QImage>{frame}),
                                         [](const QString &) {});
         }},
        {QStringLiteral("ConfermaConfigurazioneForm"),
         [](TMainForm *menu) -> QWidget * {
             // A whole code's changes, the longest values a deployer gives.
             const QList<TSettingChange> changes{
                 {QStringLiteral("Url"), QStringLiteral("http://192.168.100.200:8080"),
                  QStringLiteral("https://wms-magazzino-centrale.azienda-logistica.local:8443"), {}},
                 {QStringLiteral("CertificatoCA"), QString(),
                  QStringLiteral("/home/operatore/.local/share/wmsterm/certificato-ca.pem"),
                  QStringLiteral("certificato nel codice: /C=IT/O=Azienda Logistica Nordest S.r.l./CN=Azienda CA")},
                 {QStringLiteral("TempoMaxRichiesta"), QString(), QStringLiteral("3600"), {}},
                 {QStringLiteral("TerminaleNoCR"), QStringLiteral("0"), QStringLiteral("1"), {}},
                 {QStringLiteral("SchermoIntero"), QString(), QStringLiteral("1"), {}},
                 {QStringLiteral("SuoniLettura"), QString(), QStringLiteral("0"), {}},
                 {QStringLiteral("MorvelWayPrint_Opz_Conf"), QStringLiteral("1"), QStringLiteral("4"), {}},
                 {QStringLiteral("MorvelWayPrint_Server"), QString(), QStringLiteral("MWP-MILANO-MAGAZZINO-02"), {}},
                 {QStringLiteral("MorvelWayPrint_Stampante1"), QString(), QStringLiteral("11"), {}},
             };
             return new TConfermaConfigurazioneForm(menu, changes, [] {});
         }},
        {QStringLiteral("LabrixECommerceForm"),
         [](TMainForm *menu) -> QWidget * { return new TLabrixECommerceForm(menu); }},
        {QStringLiteral("LabrixECommerceTipoCrtFrame"),
         [](TMainForm *menu) { return packingStep<TLabrixECommerceTipoCrtFrame>(menu, "LabrixECommerceTipoCrtFrame"); }},
        {QStringLiteral("LabrixECommerceArticoliFrame"),
         [](TMainForm *menu) { return packingStep<TLabrixECommerceArticoliFrame>(menu, "LabrixECommerceArticoliFrame"); }},
        {QStringLiteral("LabrixECommerceDettCrtFrame"),
         [](TMainForm *menu) { return packingStep<TLabrixECommerceDettCrtFrame>(menu, "LabrixECommerceDettCrtFrame"); }},
        {QStringLiteral("AttesaReteForm"),
         [](TMainForm *menu) -> QWidget * {
             auto *form = new TAttesaReteForm(menu, std::chrono::steady_clock::now() + std::chrono::seconds(600));
             form->refresh(QStringLiteral("Errore di comunicazione con l'host (POST http://wms-magazzino-centrale.example.com:8080/"
                                          "ControlloColli/InputCollo): nessuna connessione entro 10 s"));
             return form;
         }},
        {QStringLiteral("message"),
         [](TMainForm *menu) -> QWidget * {
             auto *form = new TTermInfoForm(menu);
             form->LabelInfo()->setText(longMessage);
             return form;
         }},
        {QStringLiteral("question"),
         [](TMainForm *menu) -> QWidget * {
             auto *form = new TTermInfoForm(menu, [](TModalResult) {});
             form->makeQuestion(false);
             form->LabelInfo()->setText(QStringLiteral("Effettuare un cambio pallet?"));
             return form;
         }},
        {QStringLiteral("warning question"),
         [](TMainForm *menu) -> QWidget * {
             auto *form = new TTermInfoForm(menu, [](TModalResult) {});
             form->makeQuestion(true);
             form->LabelInfo()->setText(longMessage);
             return form;
         }},
        {QStringLiteral("message panel"),
         [](TMainForm *menu) -> QWidget * {
             // In hand-held mode: the pallet check's first step with three messages up, the one
             // on top the longest kind.
             QWidget *screen = menu->Startup().Screen(QStringLiteral("ControlloPalletMainForm"));
             screen->show();
             QWidget *step = screen->findChild<QLineEdit *>(QStringLiteral("EditPallet"))->parentWidget();
             for (const QString &text : {QStringLiteral("Pallet sconosciuto"), QStringLiteral("Pallet chiuso"), longMessage})
                 ShowInfoMessage(step, text);
             return screen;
         }},
        {QStringLiteral("ErrorDialog"),
         [](TMainForm *) -> QWidget * {
             ShowErrorDialog(longMessage);
             return visibleErrorDialog();
         }},
    };
    return screens;
}

// The start-up list: the windows the menu makes when first asked for, and the step frames it
// keeps aside.
inline QStringList startupScreens(const TMainForm *)
{
    return StartupScreens::Names();
}

// The step frame of the start-up list called name, made on first use; null for a window.
inline QWidget *startupFrame(TMainForm *menu, const QString &name)
{
    QWidget *screen = menu->Startup().Screen(name);
    return screen && !screen->isWindow() ? screen : nullptr;
}

// The window of the screen called name: a screen of otherScreens made anew over menu, or the
// menu's own window of the start-up list. Null for a step frame of the start-up list, which has
// no window of its own.
inline QWidget *screenWindow(TMainForm *menu, const QString &name)
{
    if (const auto other = otherScreens().find(name); other != otherScreens().end())
        return other->second(menu);
    QWidget *screen = menu->Startup().Screen(name);
    return screen && screen->isWindow() ? screen : nullptr;
}
