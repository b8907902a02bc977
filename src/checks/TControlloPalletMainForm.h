#pragma once

#include "IControlloPalletGeneric.h"
#include "TWorkflowForm.h"
#include "WorkJournal.h"

#include <optional>

class TControlloPalletColliForm;
class TControlloPalletPalletForm;

// Pallet check: scan a pallet, then each package on it, counted against the host's total;
// "Fine" sends the whole list for the host's verdict.
class TControlloPalletMainForm final : public TWorkflowScreen<IControlloPalletGeneric>
{
    Q_OBJECT

public:
    explicit TControlloPalletMainForm(QWidget *owner);

    // The journal's kind of work for a pallet's package list.
    static inline const QString lavoro = QStringLiteral("ControlloPallet");
    // What the offer to take entry up again names: the pallet and the packages read.
    static QString DescriviLavoro(const JournalEntry &entry);
    // Shows the screen on entry's pallet, its packages listed, instead of on the pallet step.
    void Riprendi(const JournalEntry &entry);

    void SituazioneControlloPalletPallet() override;
    void SituazioneControlloPalletColli() override;

protected:
    void CreateSteps() override;
    void FirstStep() override;
    std::optional<ChiudiQuestion> DomandaChiudi() override;
    void Abbandona() override;

private:
    TControlloPalletPalletForm *ControlloPalletPallet = nullptr;
    TControlloPalletColliForm *ControlloPalletColli = nullptr;
    std::optional<JournalEntry> FRipresa;
};
