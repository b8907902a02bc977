/*
 * Builds the repositioning submenu, where each entry can be reached by its button or by its digit
 * key. Only entry 1 opens a screen; entries 2 and 3 show only a message, and entry 4 closes the
 * menu.
 */
#include "TRiposizColliForm.h"

#include "BlockingMessage.h"
#include "Situations.h"
#include "TRiposizColliMainForm.h"

#include <QPushButton>

TRiposizColliForm::TRiposizColliForm(QWidget *owner)
    : TSubMenuForm(owner, "RiposizColliForm", QStringLiteral("Riposizionamento colli"), Situazioni::RiposizColliMenu, 2)
{
    // Each digit is mapped to the entry created in the same call, so the key and the button run
    // the same handler.
    mapKey(u'1', addEntry("ButtonSceltaPosColli", QStringLiteral("1 - Riposiz. Colli"),
                          &TRiposizColliForm::ButtonSceltaPosColliClick));
    mapKey(u'2', addEntry("ButtonSceltaPkColli", QStringLiteral("2 - Picking List"),
                          &TRiposizColliForm::ButtonSceltaPkColliClick));
    mapKey(u'3', addEntry("ButtonSceltaPosCartoni", QStringLiteral("3 - Riposiz. Cartoni"),
                          &TRiposizColliForm::ButtonSceltaPosCartoniClick));
    mapKey(u'4', addEntry("Button4Chiudi", QStringLiteral("4 - Chiudi"), &TRiposizColliForm::Button4ChiudiClick));
}

void TRiposizColliForm::ButtonSceltaPosColliClick()
{
    OpenScreen<TRiposizColliMainForm>();
}

void TRiposizColliForm::ButtonSceltaPkColliClick()
{
    ShowBlockingMessage(this, QStringLiteral("Futura implementazione"));
}

void TRiposizColliForm::ButtonSceltaPosCartoniClick()
{
    ShowBlockingMessage(this, QStringLiteral("Futura implementazione"));
}

void TRiposizColliForm::Button4ChiudiClick()
{
    close();
}
