#include "TMainForm.h"

#include "BlockingMessage.h"
#include "ClickableLabel.h"
#include "Drawer.h"
#include "FormTranslations.h"
#include "Guard.h"
#include "HandHeld.h"
#include "HeaderBar.h"
#include "InterruptedWork.h"
#include "MenuEntries.h"
#include "Quitting.h"
#include "ScreenRelease.h"
#include "Session.h"
#include "SettingsStore.h"
#include "Situations.h"
#include "SupportLog.h"
#include "TControlliColliForm.h"
#include "TDiagnosticaForm.h"
#include "TImpostazioniForm.h"
#include "TIngressoColliForm.h"
#include "TLabrixImpostazioniForm.h"
#include "TLoginForm.h"
#include "TPosizPalletMainForm.h"
#include "TRiposizColliForm.h"
#include "TSelezionaDittaForm.h"
#include "TUscitaColliForm.h"
#include "Version.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <utility>

namespace {

// Three bars, white on the header's blue, drawn at twice the size for sharp high-density screens.
QPixmap menuIcon()
{
    QPixmap icon(76, 76);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int y : {18, 34, 50})
        p.drawRoundedRect(QRectF(14, y, 48, 8), 4, 4);
    p.end();
    icon.setDevicePixelRatio(2);
    return icon;
}

} // namespace

TMainForm::TMainForm(QWidget *parent)
    : QWidget(parent), FInterruptedWork(std::make_unique<InterruptedWork>(this))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(ApplicationName());
    resize(HandHeld::Screen);

    auto *header = new HeaderBar(ApplicationName(), this);
    header->addOperatorLine();
    auto *imageMenu = new ClickableLabel(header);
    imageMenu->setObjectName(QStringLiteral("ImageMenu"));
    imageMenu->setPixmap(menuIcon());
    imageMenu->setGeometry(QRect(QPoint(5, 5), HandHeld::HeaderIcon));
    ConnectClick(imageMenu, this, &TMainForm::ImageMenuClick);

    // Created after the header: the menu's texts are dumped in creation order, as on screen.
    FButtonPanel = new QWidget(this);

    // 64 high and 72 apart, the first at y 56 under the 48-high header; the keys 1 to 6 run
    // the entries of the same numbers.
    auto *buttons = new QVBoxLayout(FButtonPanel);
    buttons->setContentsMargins(9, 8, 9, 8);
    buttons->setSpacing(8);
    FEntries = new MenuEntries(this, buttons, HandHeld::Height::MainMenuEntry);
    const struct
    {
        const char *name;
        QString text;
        void (TMainForm::*click)();
    } entries[] = {
        {"Button1IngressoColli", QStringLiteral("1 - INGRESSO COLLI"), &TMainForm::Button1IngressoColliClick},
        {"Button2RiposizColli", QStringLiteral("2 - RIPOSIZ. COLLI"), &TMainForm::Button2RiposizColliClick},
        {"Button3UscitaColli", QStringLiteral("3 - USCITA COLLI"), &TMainForm::Button3UscitaColliClick},
        {"Button4PosizPallet", QStringLiteral("4 - POSIZ. PALLET"), &TMainForm::Button4PosizPalletClick},
        {"Button5Controlli", QStringLiteral("5 - CONTROLLI"), &TMainForm::Button5ControlliClick},
        {"Button6Chiudi", QStringLiteral("6 - CHIUDI"), &TMainForm::Button6ChiudiClick},
    };
    QChar key = u'1';
    for (const auto &entry : entries) {
        QPushButton *button = FEntries->add(entry.name, entry.text, [this, click = entry.click] { (this->*click)(); });
        FEntries->mapKey(key, button);
        key = QChar(key.unicode() + 1);
    }
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(FButtonPanel, 1);

    mvMain = new Drawer(this, HandHeld::DrawerWidth);
    mvMain->setObjectName(QStringLiteral("mvMain"));
    addDrawerEntry("LabelMenuImpostazioni", QStringLiteral("Impostazioni"), 8, &TMainForm::LabelMenuImpostazioniClick);
    addDrawerEntry("LabelMenuCambioUtente", QStringLiteral("Cambio utente"), 58, &TMainForm::LabelMenuCambioUtenteClick);
    addDrawerEntry("LabelMenuCambioDitta", QStringLiteral("Cambio ditta"), 108, &TMainForm::LabelMenuCambioDittaClick);
    addDrawerEntry("Label1", QStringLiteral("Impo. MorvelWayPrint"), 152, &TMainForm::Label1Click);
    addDrawerEntry("Label2", QStringLiteral("Localizzazione operatore"), 202, &TMainForm::LabelMenuCambioDittaClick);
    addDrawerEntry("LabelVersione", QStringLiteral("Versione"), 250, &TMainForm::LabelVersioneClick);
    addDrawerEntry("LabelMenuDiagnostica", QStringLiteral("Diagnostica"), 300, &TMainForm::LabelMenuDiagnosticaClick);
}

TMainForm::~TMainForm() = default;

void TMainForm::addDrawerEntry(const char *name, const QString &text, int y, void (TMainForm::*handler)())
{
    ConnectClick(mvMain->addEntry(name, text, y), this, handler);
}

bool TMainForm::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        Guarded([this] { FormActivate(); });
    return handled;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    Guarded([this] { FormClose(); });
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    Guarded([&] { FormKeyDown(event); });
}

void TMainForm::FormActivate()
{
    OnActivateCallbackInternal();
}

void TMainForm::FormClose()
{
    FClosing = true;
    ClearCurrentSession();
    QCoreApplication::quit();
}

void TMainForm::FormKeyDown(QKeyEvent *event)
{
    if (!FEntries->keyPressed(event))
        QWidget::keyPressEvent(event);
}

void TMainForm::OnActivateCallback()
{
    FormAttiva = nullptr;
    OnActivateCallbackInternal();
}

void TMainForm::OnActivateCallbackInternal()
{
    // While the application quits, the login or settings screen it closes must not bring up
    // another in its place.
    if (FormAttiva || FInChain || FClosing || ApplicationQuitting())
        return;
    const QScopedValueRollback inChain(FInChain, true);

    if (ReadSetting(QStringLiteral("Url")).isEmpty()) {
        // A file that is there but cannot be read is not "missing": whoever set the terminal
        // up must learn which file it is, and that saving replaces it.
        const QString problem = SettingsFileProblem();
        ShowBlockingMessage(this, problem.isEmpty() ? QStringLiteral("Impostazioni mancanti") : problem);
        // Whoever starts a terminal without settings sets it up: a provisioning code is taken.
        auto *form = new TImpostazioniForm(this, TCodiciConfigurazione::Accettati);
        form->setAttribute(Qt::WA_DeleteOnClose);
        // The menu stays unusable behind it until an address is saved.
        form->setWindowModality(Qt::WindowModal);
        form->OnImpostazioniCallback = [this] { OnActivateCallback(); };
        FormAttiva = form;
        form->show();
        return;
    }
    const std::shared_ptr<const TSessione> session = CurrentSession();
    if (!session) {
        OpenLoginScreen();
        return;
    }
    if (!session->FUtente.isEmpty()) {
        // The error dialog of a failed load gives the activation back to the menu when it
        // closes: loading again at once would show the same error for ever, so that one
        // activation passes without a load.
        if (std::exchange(FSkipNextTranslationLoad, false))
            return;
        try {
            LoadFormTranslations(this, Situazioni::MainForm, Situazioni::Progetto);
        } catch (...) {
            FSkipNextTranslationLoad = true;
            throw;
        }
        // In the menu's language, over the menu.
        FInterruptedWork->offerNext();
        return;
    }
    close();
}

void TMainForm::OpenLoginScreen()
{
    auto *form = new TLoginForm([this] { return FStartupScreens.Impostazioni(); }, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->OnLoginCallback = [this] { OnActivateCallback(); };
    FormAttiva = form;
    form->show();
}

void TMainForm::ImageMenuClick()
{
    mvMain->showDrawer();
}

void TMainForm::Button1IngressoColliClick()
{
    (new TIngressoColliForm(this))->show();
}

void TMainForm::Button2RiposizColliClick()
{
    (new TRiposizColliForm(this))->show();
}

void TMainForm::Button3UscitaColliClick()
{
    (new TUscitaColliForm(this))->show();
}

void TMainForm::Button4PosizPalletClick()
{
    (new TPosizPalletMainForm(this))->show();
}

void TMainForm::Button5ControlliClick()
{
    // The previous checks menu goes with every screen it opened, a pallet check in progress too.
    ReplaceWindow(FControlliColliForm, [this] { return new TControlliColliForm(this); });
}

void TMainForm::Button6ChiudiClick()
{
    close();
}

void TMainForm::LabelMenuImpostazioniClick()
{
    mvMain->hideDrawer();
    auto *form = new TImpostazioniForm(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void TMainForm::LabelMenuCambioUtenteClick()
{
    mvMain->hideDrawer();
    ClearCurrentSession();
    OnActivateCallback();
}

void TMainForm::LabelMenuCambioDittaClick()
{
    mvMain->hideDrawer();
    auto *form = new TSelezionaDittaForm(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void TMainForm::Label1Click()
{
    // The drawer stays open.
    ReplaceWindow(FLabrixImpostazioniForm, [this] { return new TLabrixImpostazioniForm(this); });
}

void TMainForm::LabelVersioneClick()
{
    mvMain->hideDrawer();
    ShowBlockingMessage(this, VersionText());
}

void TMainForm::LabelMenuDiagnosticaClick()
{
    mvMain->hideDrawer();
    auto *form = new TDiagnosticaForm(this, InstalledSupportLog());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}
