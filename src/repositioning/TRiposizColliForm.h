#pragma once

#include "TSubMenuForm.h"

// The repositioning menu (main-menu entry 2): its first entry moves packages onto another
// pallet; picking lists and cartons are not there yet.
class TRiposizColliForm final : public TSubMenuForm
{
    Q_OBJECT

public:
    explicit TRiposizColliForm(QWidget *owner);

private:
    void ButtonSceltaPosColliClick();
    void ButtonSceltaPkColliClick();
    void ButtonSceltaPosCartoniClick();
    void Button4ChiudiClick();
};
