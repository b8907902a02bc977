#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;

using TCallbackImpostazioni = std::function<void()>;

// The settings screen: the host address and the option for scanners that send no carriage
// return. A window of its own over the screen that opens it; it reloads both values from the
// settings file every time it is shown. A new address is tried before it is saved.
class TImpostazioniForm final : public QWidget
{
    Q_OBJECT

public:
    explicit TImpostazioniForm(QWidget *parent = nullptr);

    // Called when the screen closes, saved or not; empty unless the opener sets it.
    TCallbackImpostazioni OnImpostazioniCallback;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void FormClose();
    void ButtonSalvaClick();
    // Saves both values, says so after what the host answered, if anything, and closes.
    void Salva(const QString &answered);

    QLineEdit *EditRestUrl = nullptr;
    QCheckBox *CheckTerminaleNoCR = nullptr;
};
