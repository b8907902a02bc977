#pragma once

#include "TFrame.h"

class IControlloColliGeneric;
class QLabel;
class QLineEdit;

// The package check's only step: each scan replaces the whole display with the host's data of
// that package, or with its refusal.
class TControlloColliColloForm final : public TFrame
{
    Q_OBJECT

public:
    TControlloColliColloForm(QWidget *parent, IControlloColliGeneric *owner);

    void Setta() override;
    QLineEdit *scanEdit() const override { return EditCollo; }

private:
    // Empties the result and the data labels.
    void Pulisci();
    void EditColloKeyUp();

    IControlloColliGeneric *ControlloColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditCollo;
    QLabel *LabelEsito;
    QLabel *LabelDepositante;
    QLabel *LabelPallet;
    QLabel *LabelUbicazione;
    QLabel *LabelDataDocIn;
    QLabel *LabelNumDocIn;
    QLabel *LabelProdCollo;
    QLabel *LabelDestinatario;
};
