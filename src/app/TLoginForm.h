#pragma once

#include <QWidget>

#include <functional>

class ClickableLabel;
class QLineEdit;
class TImpostazioniForm;

using TCallbackLogin = std::function<void()>;

// The login screen: user name and password, checked by the host, make the session from which
// every later request is stamped. Behind a password its settings gear opens the settings
// screen, so that a wrong host address can be corrected before anybody can log in.
class TLoginForm final : public QWidget
{
    Q_OBJECT

public:
    // impostazioniForm gives the settings screen the gear shows (the one of the start-up list),
    // asked for only when the gear is used.
    explicit TLoginForm(std::function<TImpostazioniForm *()> impostazioniForm, QWidget *parent = nullptr);
    // impostazioniForm: the settings screen the gear shows, while it exists.
    explicit TLoginForm(TImpostazioniForm *impostazioniForm, QWidget *parent = nullptr);

    // Called when the screen closes, logged in or not; empty unless the opener sets it.
    TCallbackLogin OnLoginCallback;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void FormClose();
    // Enter released in the box (scanners end a code with it).
    void EditUtenteKeyUp();
    void EditPasswordKeyUp();
    void ButtonLoginClick();
    void SaveUtente(const QString &utente);
    void ButtonChiudiClick();
    void ImageSettingsClick();
    void SettingsPasswordEntered(const QString &value);

    QLineEdit *EditUtente = nullptr;
    QLineEdit *EditPassword = nullptr;
    ClickableLabel *ImageSettings = nullptr;
    std::function<TImpostazioniForm *()> FImpostazioniForm;
};
