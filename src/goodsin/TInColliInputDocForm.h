/*
 * Declares the document step's screen: a scan edit, which it exposes as scanEdit, an Annulla
 * button, and the owner that holds the session and moves between steps.
 */
#pragma once

#include "TFrame.h"

class IInColliClassGeneric;
class QLabel;
class QLineEdit;
class QPushButton;

// The document step: the operator scans the transport document.
class TInColliInputDocForm final : public TFrame
{
    Q_OBJECT

public:
    TInColliInputDocForm(QWidget *parent, IInColliClassGeneric *owner);

    QLineEdit *scanEdit() const override { return EditDoc; }

private:
    void EditDocKeyUp();
    void ButtonAnnullaClick();

    IInColliClassGeneric *InColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditDoc;
    QPushButton *ButtonAnnulla;
};
