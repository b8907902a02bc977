/*
 * Drives the pallet check screen through its two steps, the pallet scan and the package list. The
 * frames reach those steps through the two Situazione methods of IControlloPalletGeneric. An entry
 * handed to Riprendi waits until FirstStep. FirstStep rebuilds the session's pallet from the
 * entry's header JSON and passes the entry's packages to the package step, skipping the pallet
 * scan. Both the return to the pallet step and Abbandona clear the package step's journal first.
 */
#include "TControlloPalletMainForm.h"

#include "Json.h"
#include "Localisation.h"
#include "Situations.h"
#include "TControlloPalletColliForm.h"
#include "TControlloPalletPalletForm.h"

TControlloPalletMainForm::TControlloPalletMainForm(QWidget *owner)
    : TWorkflowScreen(owner, "ControlloPalletMainForm", "TabControlControlloPallet", Situazioni::ControlloPallet)
{
    setWindowTitle(QStringLiteral("Controllo pallet"));
}

void TControlloPalletMainForm::CreateSteps()
{
    ControlloPalletPallet = addStep("TabControlloPalletPallet", new TControlloPalletPalletForm(this, this));
    ControlloPalletColli = addStep("TabControlloPalletColli", new TControlloPalletColliForm(this, this));
}

QString TControlloPalletMainForm::DescriviLavoro(const JournalEntry &entry)
{
    // The header holds the pallet answer as JSON. A header that does not parse leaves the barcode
    // empty, so the description still names the count: an unreadable header with 12 items gives
    // "Controllo pallet , 12 colli letti" in the default text.
    const auto pallet = JsonToObject<TControlloPalletPalletResponse>(QString::fromUtf8(entry.header));
    const QString barcode = pallet ? pallet->FBarcodePallet : QString();
    const QString colli = QString::number(entry.items.size());
    return TranslateFormat(Situazioni::MainForm, 73, {barcode, colli},
                           QStringLiteral("Controllo pallet %1, %2 colli letti").arg(barcode, colli));
}

void TControlloPalletMainForm::Riprendi(const JournalEntry &entry)
{
    FRipresa = entry;
}

void TControlloPalletMainForm::FirstStep()
{
    // std::exchange empties FRipresa, so a saved entry serves one FirstStep only and the next
    // start goes to the pallet step as usual.
    const std::optional<JournalEntry> ripresa = std::exchange(FRipresa, std::nullopt);
    auto pallet = ripresa ? JsonToObject<TControlloPalletPalletResponse>(QString::fromUtf8(ripresa->header)) : nullptr;
    // With no entry, or a header that is not a valid pallet answer, the ordinary first step runs.
    if (!pallet) {
        TWorkflowForm::FirstStep();
        return;
    }
    // The session takes the parsed pallet as if it had just been scanned, and the package step
    // gets the saved packages before it is shown.
    Sessione().Pallet = std::move(pallet);
    ControlloPalletColli->Riprendi(ripresa->items);
    SituazioneControlloPalletColli();
}

void TControlloPalletMainForm::SituazioneControlloPalletPallet()
{
    // Leaving the package step, by a verdict, a refusal accepted or a change of pallet, ends its list.
    ControlloPalletColli->ChiudiLavoro();
    situazione(ControlloPalletPallet);
}

void TControlloPalletMainForm::Abbandona()
{
    ControlloPalletColli->ChiudiLavoro();
}

void TControlloPalletMainForm::SituazioneControlloPalletColli()
{
    situazione(ControlloPalletColli);
}

std::optional<TWorkflowForm::ChiudiQuestion> TControlloPalletMainForm::DomandaChiudi()
{
    // Only the package step asks on close, and its answer leads back to the pallet step, which
    // also clears the package list.
    if (!isCurrentStep(ControlloPalletColli))
        return std::nullopt;
    return ChiudiQuestion{
        TranslateText(Situazioni::ControlloPallet, 1, QStringLiteral("Effettuare un cambio pallet?")),
        [this] { SituazioneControlloPalletPallet(); }};
}
