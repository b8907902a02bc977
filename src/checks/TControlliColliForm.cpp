/*
 * Builds the checks submenu: seven entries bound to their handlers, number keys mapped onto six of
 * them, then the texts and rules loaded. The three Labrix entries share OpenLabrix and differ only
 * in mode and the exit-list flag. The Labrix and e-commerce screens pass through ReplaceWindow
 * with a remembered pointer each. The pallet and package checks open a new screen on every press.
 */
#include "TControlliColliForm.h"

#include "ScreenRelease.h"
#include "Situations.h"
#include "TControlloColliMainForm.h"
#include "TControlloPalletMainForm.h"
#include "TLabrixECommerceForm.h"
#include "TLabrixForm.h"

#include <QPushButton>

TControlliColliForm::TControlliColliForm(QWidget *owner)
    : TSubMenuForm(owner, "ControlliColliForm", QStringLiteral("Controlli Colli"), Situazioni::ControlliColli, 5)
{
    auto *labrix = addEntry("ButtonLabrix", QStringLiteral("1 - Labrix"), &TControlliColliForm::ButtonLabrixClick);
    auto *albaran = addEntry("ButtonLbxAlb", QStringLiteral("2 - Labrix Albaran"), &TControlliColliForm::ButtonLbxAlbClick);
    auto *lista = addEntry("ButtonLabrixLista", QStringLiteral("3 - Labrix Lista"),
                           &TControlliColliForm::ButtonLabrixListaClick);
    addEntry("ButtonLabrixECommmerce", QStringLiteral("4 - Labrix e-Commerce"),
             &TControlliColliForm::ButtonLabrixECommmerceClick);
    auto *pallet = addEntry("ButtonVerPallet", QStringLiteral("5 - Contr. Pallet"),
                            &TControlliColliForm::ButtonVerPalletClick);
    auto *colli = addEntry("ButtonVerColli", QStringLiteral("6 - Contr. Colli"), &TControlliColliForm::ButtonVerColliClick);
    auto *chiudi = addEntry("ButtonChiudi", QStringLiteral("7 - Chiudi"), &TControlliColliForm::ButtonChiudiClick);
    // The keys do not follow the numbers: "4" is the pallet check, and e-commerce has no key.
    mapKey(u'1', labrix);
    mapKey(u'2', albaran);
    mapKey(u'3', lista);
    mapKey(u'4', pallet);
    mapKey(u'5', colli);
    mapKey(u'6', chiudi);
    LoadTextsAndRules();
}

void TControlliColliForm::ButtonLabrixClick()
{
    // Standard mode, without the exit-list check.
    OpenLabrix(TLabrixModo::lbmStandard, false);
}

void TControlliColliForm::ButtonLbxAlbClick()
{
    // Albaran mode, without the exit-list check.
    OpenLabrix(TLabrixModo::lbmAlbaran, false);
}

void TControlliColliForm::ButtonLabrixListaClick()
{
    // The same mode as entry 1, with the exit-list check turned on.
    OpenLabrix(TLabrixModo::lbmStandard, true);
}

void TControlliColliForm::OpenLabrix(TLabrixModo modo, bool controlloListaUscita)
{
    // One scan-and-print screen at a time: the one opened before goes, print target and pick
    // list with it.
    ReplaceWindow(FLabrixForm, [&] { return OpenScreen<TLabrixForm>(modo, controlloListaUscita); });
}

void TControlliColliForm::ButtonLabrixECommmerceClick()
{
    // Replaces only through FLabrixECommerceForm, its own pointer, apart from the one OpenLabrix
    // uses.
    ReplaceWindow(FLabrixECommerceForm, [this] { return OpenScreen<TLabrixECommerceForm>(); });
}

void TControlliColliForm::ButtonVerPalletClick()
{
    // Nothing here keeps or closes a pallet-check screen opened before.
    OpenScreen<TControlloPalletMainForm>();
}

void TControlliColliForm::ButtonVerColliClick()
{
    OpenScreen<TControlloColliMainForm>();
}

void TControlliColliForm::ButtonChiudiClick()
{
    close();
}
