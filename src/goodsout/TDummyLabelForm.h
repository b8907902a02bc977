#pragma once

#include "TInsDatiPalletForm.h"

#include <QPointer>
#include <QWidget>

class LastScanLine;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Placeholder labels: each scanned code has its pallet's placeholder label printed at once, and
// the shipment number of the last one printed is shown. In the advanced mode (a setting of the
// terminal, kept across restarts) a scan opens the pallet's data instead, where they are stored
// and the label printed in one move.
class TDummyLabelForm final : public QWidget
{
    Q_OBJECT

public:
    explicit TDummyLabelForm(QWidget *owner);
    ~TDummyLabelForm() override;

    // The pallet data screen opened last, while it is there.
    TInsDatiPalletForm *InsDatiPallet() const { return FInsDatiPallet; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void EditCodiceKeyUp();
    void CheckBoxOpAvanazataToggled(bool checked);
    void ApriInsDatiPallet(const QString &codice);
    void StampaDummyLabel(const QString &codice);

    QLabel *LabelTitolo;
    QLineEdit *EditCodice;
    QCheckBox *CheckBoxOpAvanazata;
    LastScanLine *LabelUltima;
    QPushButton *ButtonChiudi;
    QPointer<TInsDatiPalletForm> FInsDatiPallet;
};
