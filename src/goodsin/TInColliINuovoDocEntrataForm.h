#pragma once

#include "TFrame.h"

class IInColliINuovoClassGeneric;
class QLabel;
class QLineEdit;
class QPushButton;

// The document step of the new and commerce goods in: the operator scans the delivery
// document; its data show on the pallet step.
class TInColliINuovoDocEntrataForm final : public TFrame
{
    Q_OBJECT

public:
    TInColliINuovoDocEntrataForm(QWidget *parent, IInColliINuovoClassGeneric *owner);

    QLineEdit *scanEdit() const override { return EditDoc; }

private:
    void EditDocKeyUp();
    void ButtonAnnullaClick();

    IInColliINuovoClassGeneric *InColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditDoc;
    QPushButton *ButtonAnnulla;
};
