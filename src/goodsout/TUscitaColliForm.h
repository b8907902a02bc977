#pragma once

#include "TSubMenuForm.h"

// The goods-out menu: cartons of a pick list, plain or with their labels printed. Its keys do
// not follow the buttons' numbers: "4" closes the menu, and the placeholder labels have no key.
class TUscitaColliForm final : public TSubMenuForm
{
    Q_OBJECT

public:
    explicit TUscitaColliForm(QWidget *owner);

private:
    void ButtonSceltaOutCartoniClick();
    void ButtonUscVolanteClick();
    void ButtonSceltaOutCrtLabrixClick();
    void ButtonSceltaDummyLabelPalletClick();
    void ButtonChiudiClick();
};
