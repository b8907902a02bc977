#pragma once

#include "ModalResult.h"
#include "ScreenJournal.h"
#include "TFrame.h"

class IControlloPalletGeneric;
class QLabel;
class QLineEdit;
class QPushButton;
class ScannedCodesGrid;

// The pallet check's package step: each package on the pallet is confirmed by the host and
// counted against the pallet's total ("n/m"); a package already listed is refused without
// asking. "Fine" sends the whole list and shows the host's verdict.
class TControlloPalletColliForm final : public TFrame
{
    Q_OBJECT

public:
    TControlloPalletColliForm(QWidget *parent, IControlloPalletGeneric *owner);

    void Setta() override;
    QLineEdit *scanEdit() const override { return EditCollo; }

    // The packages of an interrupted check, listed again by the next Setta.
    void Riprendi(QList<JournalItem> colli) { FRipresi = std::move(colli); }
    // The list is sent or given up: the journal has nothing left to offer.
    void ChiudiLavoro() { FJournal.clear(); }

private:
    void EditColloKeyUp();
    void ButtonFineClick();
    void FineCallback(TModalResult result);
    // Every listed package, top row first.
    QStringList InitializeColliFromClientDataSet() const;
    void MostraContatore();

    IControlloPalletGeneric *ControlloPalletClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditCollo;
    QLabel *LabelDepositante;
    QLabel *LabelPallet;
    QLabel *LabelCounter;
    ScannedCodesGrid *GridColli;
    QPushButton *ButtonFine;
    // Packages accepted since the step was entered.
    qint32 TotaleColliSparati = 0;
    // The list as it grows, so that a crash does not lose it.
    ScreenJournal FJournal;
    QList<JournalItem> FRipresi;
};
