#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;

using TCallbackImpostazioni = std::function<void()>;

// Whether the screen takes provisioning codes: only where whoever stands at it may set the
// terminal up, the first start without an address and the screen behind the settings password.
enum class TCodiciConfigurazione { Rifiutati, Accettati };

// The settings screen: the host address and the option for scanners that send no carriage
// return. A window of its own over the screen that opens it; it reloads both values from the
// settings file every time it is shown. A new address is tried before it is saved. Where codes
// are taken, a provisioning code scanned into the address box or read with the camera
// ("ButtonLeggiCodice") shows what it would change and, once applied, is saved as "Salva" saves.
class TImpostazioniForm final : public QWidget
{
    Q_OBJECT

public:
    explicit TImpostazioniForm(QWidget *parent = nullptr,
                               TCodiciConfigurazione codici = TCodiciConfigurazione::Rifiutati);

    // Called when the screen closes, saved or not; empty unless the opener sets it.
    TCallbackImpostazioni OnImpostazioniCallback;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void FormClose();
    void ButtonSalvaClick();
    void ButtonLeggiCodiceClick();
    void EditRestUrlKeyUp();
    void CodiceLetto(const QString &code);
    // Saves both values, says so after what the host answered, if anything, and closes.
    void Salva(const QString &answered);

    QLineEdit *EditRestUrl = nullptr;
    QCheckBox *CheckTerminaleNoCR = nullptr;
    const TCodiciConfigurazione FCodici;
};
