#pragma once

#include "PrintingMessages.h"
#include "TSubMenuForm.h"

#include <QPointer>

class TLabrixForm;
class TLabrixECommerceForm;

// The checks menu (main-menu entry 5): label printing, packing, and the pallet and package
// checks. Its texts and the host's rules are loaded when it is created, not when shown.
class TControlliColliForm final : public TSubMenuForm
{
    Q_OBJECT

public:
    explicit TControlliColliForm(QWidget *owner);

private:
    void ButtonLabrixClick();
    void ButtonLbxAlbClick();
    void ButtonLabrixListaClick();
    void OpenLabrix(TLabrixModo modo, bool controlloListaUscita);
    void ButtonLabrixECommmerceClick();
    void ButtonVerPalletClick();
    void ButtonVerColliClick();
    void ButtonChiudiClick();

    // The scan-and-print screen opened last.
    QPointer<TLabrixForm> FLabrixForm;
    // The packing screen opened last; the next one replaces it.
    QPointer<TLabrixECommerceForm> FLabrixECommerceForm;
};
