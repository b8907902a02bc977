#pragma once

#include "GoodsOutMessages.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

// A closed pallet's data: what the host already knows for its barcode is loaded when the
// screen is shown; the operator completes the measures, weight, wrapping and packages, stores
// them, and may print the pallet's placeholder label in the same move. Numbers are read and
// shown with the device's decimal separator and no grouping. Nothing can be stored until the
// host has answered the load: a pallet whose record could not be read is never stored as new.
class TInsDatiPalletForm final : public QWidget
{
    Q_OBJECT

public:
    TInsDatiPalletForm(QWidget *owner, const QString &barcode);
    // cartoni: the pallet's cartons, oldest first; the screen keeps a copy.
    TInsDatiPalletForm(QWidget *owner, const QStringList &cartoni, const QString &barcode);
    ~TInsDatiPalletForm() override;

    const QString Barcode;
    const QStringList &ListaCartoni() const { return FListaCartoni; }
    // The host's answer to the load; none before it came, or when it was refused.
    const TDatiPalletResponse *datiPallet() const { return FDatiPallet.get(); }

signals:
    // The host has stored the pallet's data (the placeholder label may still be to print).
    void memorizzato();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    // The load failed: the operator reads why, and the screen closes (out of the way at once).
    void CaricaFallito(const QString &text);
    void CalcolaVolume();
    // Stores what the screen holds; the answer, or a failure of the terminal's own (input that
    // cannot be read, no answer) after the operator was told why.
    std::unique_ptr<TDatiPalletResponse> Memorizza();
    void ButtonMemorizzaClick();
    void ButtonAnnullaClick();
    void ButtonStampaClick();
    // text in a message dialog above every other window.
    void MessaggioInPrimoPiano(const QString &text, bool chiudeSchermata);

    QStringList FListaCartoni;
    std::unique_ptr<TDatiPalletResponse> FDatiPallet;
    // A measure changed by the operator since the volume was last set (typed, loaded or
    // computed): only then may the volume follow the measures.
    bool FMisuraCambiata = false;

    QLineEdit *EditLunghezza;
    QLineEdit *EditLarghezza;
    QLineEdit *EditAltezza;
    QLineEdit *EditVolume;
    QLineEdit *EditPeso;
    QCheckBox *CheckBoxFilmatura;
    QLineEdit *EditNrColli;
    QPushButton *ButtonMemorizza;
    QPushButton *ButtonAnnulla;
    QPushButton *ButtonStampa;
};
