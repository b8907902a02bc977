#pragma once

#include "StartupScreens.h"

#include <QPointer>

#include <memory>
#include <QWidget>

class Drawer;
class InterruptedWork;
class MenuEntries;
class QPushButton;
class TImpostazioniForm;

// The main menu and main window: closing it ends the application. Each time it becomes the
// active window it makes sure a host address is stored and an operator is logged in, and only
// then loads its own texts. It opens the six numbered functions (by touch or by the keys 1 to
// 6) and, from its drawer, the settings, the change of user or company, the print settings,
// the version text and the diagnostics.
class TMainForm final : public QWidget
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The settings screen of the start-up list, the one the login screen's settings gear shows.
    TImpostazioniForm *ImpostazioniForm() { return FStartupScreens.Impostazioni(); }
    // The screens of the start-up list, each made when first asked for.
    StartupScreens &Startup() { return FStartupScreens; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormActivate();
    void FormClose();
    void FormKeyDown(QKeyEvent *event);
    void OnActivateCallback();
    void OnActivateCallbackInternal();
    void OpenLoginScreen();

    void ImageMenuClick();
    void Button1IngressoColliClick();
    void Button2RiposizColliClick();
    void Button3UscitaColliClick();
    void Button4PosizPalletClick();
    void Button5ControlliClick();
    void Button6ChiudiClick();
    void LabelMenuImpostazioniClick();
    void LabelMenuCambioUtenteClick();
    void LabelMenuCambioDittaClick();
    void Label1Click();
    void LabelVersioneClick();
    void LabelMenuDiagnosticaClick();

    void addDrawerEntry(const char *name, const QString &text, int y, void (TMainForm::*handler)());

    // The settings or login screen the activation chain opened and is waiting for.
    QPointer<QWidget> FormAttiva;
    // The checks menu opened last by entry 5.
    QPointer<QWidget> FControlliColliForm;
    // The print-server settings screen opened last from the drawer.
    QPointer<QWidget> FLabrixImpostazioniForm;

    StartupScreens FStartupScreens{this};
    std::unique_ptr<InterruptedWork> FInterruptedWork;
    Drawer *mvMain;
    MenuEntries *FEntries;
    QWidget *FButtonPanel;
    // The chain is running: its blocking message box hands the activation back to the menu.
    bool FInChain = false;
    // The menu is closing: the screens the application closes with it must not restart the chain.
    bool FClosing = false;
    // The last load of the menu's texts failed: the activation its error dialog gives back
    // loads nothing.
    bool FSkipNextTranslationLoad = false;
};
