#pragma once

#include "TFrame.h"

class IUscitaColliGeneric;
class QLabel;
class QLineEdit;

// The list step: the operator scans or types the pick list's code. In print mode the host must
// also agree that the list's cartons get labels.
class TUscitaColliListaForm final : public TFrame
{
    Q_OBJECT

public:
    TUscitaColliListaForm(QWidget *parent, IUscitaColliGeneric *owner);

    QLineEdit *scanEdit() const override { return EditLista; }

private:
    void EditListaKeyUp();

    IUscitaColliGeneric *UscitaColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditLista;
};
