/*
 * Builds the goods-out submenu: each entry gets a button and a handler, and mapKey binds number
 * keys to some of those buttons. Both carton entries open the same carton workflow and differ only
 * in the print-mode flag passed to it. The second entry only shows a blocking notice.
 */
#include "TUscitaColliForm.h"

#include "BlockingMessage.h"
#include "Situations.h"
#include "TDummyLabelForm.h"
#include "TUscitaCartoniMainForm.h"

TUscitaColliForm::TUscitaColliForm(QWidget *owner)
    : TSubMenuForm(owner, "UscitaColliForm", QStringLiteral("Uscita colli"), Situazioni::UscitaColliMenu, 3)
{
    auto *cartoni = addEntry("ButtonSceltaOutCartoni", QStringLiteral("1 - Uscita cartoni"),
                             &TUscitaColliForm::ButtonSceltaOutCartoniClick);
    auto *volante = addEntry("ButtonUscVolante", QStringLiteral("2 - Uscita volante"), &TUscitaColliForm::ButtonUscVolanteClick);
    auto *labrix = addEntry("ButtonSceltaOutCrtLabrix", QStringLiteral("3 - Uscita cartoni+labrix"),
                            &TUscitaColliForm::ButtonSceltaOutCrtLabrixClick);
    addEntry("ButtonSceltaDummyLabelPallet", QStringLiteral("4 - Dummy label for pallets"),
             &TUscitaColliForm::ButtonSceltaDummyLabelPalletClick);
    auto *chiudi = addEntry("ButtonChiudi", QStringLiteral("5 - Chiudi"), &TUscitaColliForm::ButtonChiudiClick);
    mapKey(u'1', cartoni);
    mapKey(u'2', volante);
    mapKey(u'3', labrix);
    mapKey(u'4', chiudi);
}

void TUscitaColliForm::ButtonSceltaOutCartoniClick()
{
    OpenScreen<TUscitaCartoniMainForm>(false);
}

void TUscitaColliForm::ButtonUscVolanteClick()
{
    // No screen opens for this entry; the operator gets a message to dismiss and stays on the
    // menu.
    ShowBlockingMessage(this, QStringLiteral("Futura implementazione"));
}

void TUscitaColliForm::ButtonSceltaOutCrtLabrixClick()
{
    // Opens the same screen as entry 1 but with print mode on. Its list step then needs the host's
    // permission to print, and each accepted carton gets its label printed.
    OpenScreen<TUscitaCartoniMainForm>(true);
}

void TUscitaColliForm::ButtonSceltaDummyLabelPalletClick()
{
    OpenScreen<TDummyLabelForm>();
}

void TUscitaColliForm::ButtonChiudiClick()
{
    close();
}
