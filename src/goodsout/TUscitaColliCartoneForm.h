#pragma once

#include "TFrame.h"

#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class CounterButton;
class IUscitaColliGeneric;
class QLabel;
class QLineEdit;
class QPushButton;
class ScannedCodesGrid;

// Creates the pallet data screen for barcode, owned by owner, with the cartons of the pallet
// (oldest first); not shown yet. memorizzato runs each time the host stores the pallet's data.
// Nothing when the terminal has no such screen.
using TCreaInsDatiPallet = std::function<QWidget *(QWidget *owner, const QStringList &cartoni, const QString &barcode,
                                                   std::function<void()> memorizzato)>;

// The pallet data screen of the terminal, TInsDatiPalletForm.
QWidget *CreaInsDatiPalletForm(QWidget *owner, const QStringList &cartoni, const QString &barcode,
                               std::function<void()> memorizzato);

// The carton step: the cartons of the accepted list, one scan each. A carton already taken on
// this visit of the step is refused without asking the host; in print mode each accepted
// carton's label is printed at once, and a carton whose label the host refuses is not counted.
// A pallet label, or the list's pallet-closing code, opens the pallet data screen. A pallet's
// cartons stay with the step until the host has stored its data: a pallet whose data entry was
// cancelled or failed is opened again, cartons and all, by its label or the closing code.
class TUscitaColliCartoneForm final : public TFrame
{
    Q_OBJECT

public:
    TUscitaColliCartoneForm(QWidget *parent, IUscitaColliGeneric *owner);

    void Setta() override;
    QLineEdit *scanEdit() const override { return EditCartone; }

    // The oldest carton in the table, empty when none.
    QString UltimoCartoneSparato() const;
    // Every carton in the table, oldest first.
    QStringList ListaCartoni() const;
    // A pallet label: at least four characters, the first a capital "P", the first four letters.
    static bool IsPalletCode(const QString &text);

    // Where the pallet data screen comes from; CreaInsDatiPalletForm unless replaced.
    void SetCreaInsDatiPallet(TCreaInsDatiPallet crea) { FCreaInsDatiPallet = std::move(crea); }
    // The pallet data screen opened last, while it is there.
    QWidget *InsDatiPallet() const { return FInsDatiPallet; }

private:
    void EditCartoneKeyUp();
    // True when the carton's label was printed, or the screen prints none.
    bool StampaCartone(const QString &cartone);
    void ChiudiPallet();
    void ApriInsDatiPalletForm(const QString &barcode, const QStringList &cartoni);
    // The cartons of the table on no pallet stored on this visit, oldest first.
    QStringList CartoniSenzaPallet() const;
    void ButtonInterrogaListaClick();

    IUscitaColliGeneric *UscitaColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditCartone;
    QLabel *LabelDepositante;
    QLabel *LabelLista;
    QLabel *LabelClosedPallets;
    QLabel *LabelCartoni;
    CounterButton *ButtonContatore;
    QPushButton *ButtonInterrogaLista;
    ScannedCodesGrid *GridColli;

    // The cartons of the pallets the host stored on this visit: the next pallet gets only its own.
    QSet<QString> FCartoniChiusi;
    // A pallet the host closed on the closing code whose data are not stored yet. The host has
    // closed it already: the closing code opens it again instead of closing another one.
    struct TPallet
    {
        QString barcode;
        QStringList cartoni;
    };
    std::optional<TPallet> FPalletChiuso;
    // What the pallet data screen opened last was opened for.
    TPallet FPalletAperto;
    TCreaInsDatiPallet FCreaInsDatiPallet;
    QPointer<QWidget> FInsDatiPallet;
};
