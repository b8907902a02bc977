#pragma once

#include "TFrame.h"

#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>

class CounterButton;
class IUscitaColliGeneric;
class QLabel;
class QLineEdit;
class QPushButton;
class ScannedCodesGrid;

// Creates the pallet data screen for barcode, owned by owner, with the cartons of the pallet
// (oldest first); not shown yet. Nothing when the terminal has no such screen.
using TCreaInsDatiPallet =
    std::function<QWidget *(QWidget *owner, const QStringList &cartoni, const QString &barcode)>;

// The pallet data screen of the terminal, TInsDatiPalletForm.
QWidget *CreaInsDatiPalletForm(QWidget *owner, const QStringList &cartoni, const QString &barcode);

// The carton step: the cartons of the accepted list, one scan each. A carton already taken on
// this visit of the step is refused without asking the host; in print mode each accepted
// carton's label is printed at once, and a carton whose label the host refuses is not counted.
// A pallet label, or the list's pallet-closing code, opens the pallet data screen.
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
    // The cartons of the table that are on no pallet closed on this visit, oldest first.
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

    // The cartons handed over with a pallet the host closed on this visit: the next pallet
    // gets only its own.
    QSet<QString> FCartoniChiusi;
    TCreaInsDatiPallet FCreaInsDatiPallet;
    QPointer<QWidget> FInsDatiPallet;
};
