#pragma once

#include "TFrame.h"

#include <QPointer>

class IPosizPalletGeneric;
class QLabel;
class QLineEdit;
class QPushButton;
class TTermInfo7Form;

// The position step: shows the pallet the host found and takes the scan of its new position.
// A 12-character position label is converted to the host's 6-character code; when it carries
// no floor (its last two characters are not digits) the operator is asked for it first.
class TPosizPalletPosizForm final : public TFrame
{
    Q_OBJECT

public:
    TPosizPalletPosizForm(QWidget *parent, IPosizPalletGeneric *owner);

    void Setta() override;
    QLineEdit *scanEdit() const override { return EditPosiz; }

    // Characters 5 to 7, 11, 8 and 9 (counted from 1) of a 12-character position label.
    static QString UbiReplicaToScaffix(const QString &code);

private:
    void EditPosizKeyUp();
    void OnTermInfo7Callback(qint32 result);
    void InviaRichiesta();
    void ButtonAnnullaClick();

    IPosizPalletGeneric *PosizPalletClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditPosiz;
    QLabel *Posizione_LabelDepositante;
    QLabel *Posizione_LabelPallet;
    QLabel *Posizione_LabelPosizione;
    QLabel *Posizione_LabelColliPresenti;
    QLabel *Posizione_LabelColliAppartati;
    QPushButton *ButtonAnnulla;
    // The position code being handled.
    QString BarcodeScansionato;
    // The floor dialog opened for the last scan; it releases itself once answered.
    QPointer<TTermInfo7Form> TermInfo7;
};
