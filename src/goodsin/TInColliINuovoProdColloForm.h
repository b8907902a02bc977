#pragma once

#include "TFrame.h"

#include <QString>

class CounterButton;
class IInColliINuovoClassGeneric;
class QLabel;
class QLineEdit;
class QPushButton;

// The product-package step of the new and commerce goods in: the operator scans a
// product-package code, which the host resolves into the product the next package is
// associated with. The page shows the document's count and the last association made.
class TInColliINuovoProdColloForm final : public TFrame
{
    Q_OBJECT

public:
    // The commerce flow's Modalita.
    static inline const QString Commerce = QStringLiteral("Commerce");

    TInColliINuovoProdColloForm(QWidget *parent, IInColliINuovoClassGeneric *owner);

    QLineEdit *scanEdit() const override { return EditProdCollo; }
    void Setta() override;

    // Empty in the new flow; "Commerce" in the commerce flow, where the last association shows
    // the product's EAN, the host is told the mode, and entering a complete document asks at
    // once whether a new document comes next.
    QString Modalita;

private:
    bool commerce() const { return Modalita == Commerce; }
    void EditProdColloKeyUp();
    void ButtonContatoreClick();
    void ButtonAnnullaClick();

    IInColliINuovoClassGeneric *InColliClassOwner;
    QLabel *LabelTitolo;
    QLineEdit *EditProdCollo;
    QLabel *LabelDepositante;
    QLabel *LabelPallet;
    CounterButton *ButtonContatore;
    QLabel *LabelNColli;
    QLabel *LabelUltimaAss;
    QPushButton *ButtonAnnulla;
};
