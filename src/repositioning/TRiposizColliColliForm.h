#pragma once

#include "TFrame.h"

class CounterButton;
class IRiposizColliGeneric;
class QLabel;
class QLineEdit;
class QPushButton;
class ScannedCodesGrid;

// The package step: each package scanned is moved onto the session's pallet. The packages moved
// since the step was entered are listed, newest on top, and a package already listed is refused
// without asking the host; the counter counts them until the operator sets it back to 0.
class TRiposizColliColliForm final : public TFrame
{
    Q_OBJECT

public:
    TRiposizColliColliForm(QWidget *parent, IRiposizColliGeneric *owner);

    void Setta() override;
    QLineEdit *scanEdit() const override { return EditCollo; }

private:
    void EditColloKeyUp();
    void ButtonContatoreClick();
    void ButtonModAssistitioClick();

    IRiposizColliGeneric *RiposizColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditCollo;
    QLabel *LabelDepositante;
    QLabel *LabelPallet;
    CounterButton *ButtonContatore;
    ScannedCodesGrid *GridColli;
    QPushButton *ButtonModAssistitio;
};
