#pragma once

#include "TFrame.h"

class CounterButton;
class IInColliClassGeneric;
class QLabel;
class QLineEdit;
class ScannedCodesGrid;

// The packages step: the operator scans the packages one by one. A code already taken in on
// this visit of the step is refused here, without asking the host; the host counts the others
// against the document. The counter turns red when a package of another product or size than
// the first one since the last reset turns up, until the operator presses it.
class TInColliInputColliForm final : public TFrame
{
    Q_OBJECT

public:
    TInColliInputColliForm(QWidget *parent, IInColliClassGeneric *owner);

    QLineEdit *scanEdit() const override { return EditCollo; }
    // Empties the codes, the counter and the product check for a new visit of the step. The
    // counter's colour and the labels of the last package stay as they were.
    void Setta() override;

    // The product (characters 4 to 12) and size (14 to 16) parts of a package code; shorter
    // codes give shortened or empty parts.
    static QString ProdottoDi(const QString &code);
    static QString TagliaDi(const QString &code);

private:
    void EditColloKeyUp();
    void ButtonContatoreClick();
    void ControllaProdottoTaglia(const QString &code);

    IInColliClassGeneric *InColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditCollo;
    QLabel *LabelDepositante;
    QLabel *LabelPallet;
    CounterButton *ButtonContatore;
    QLabel *LabelProdCollo;
    QLabel *LabelTaglia;
    QLabel *LabelTotColliSparati;
    ScannedCodesGrid *GridColli;
    // The first package's parts since the last reset, while the product check is on.
    QString ProdColInColliClass;
    QString TagliaInColliClass;
};
