#include "TPosizPalletMainForm.h"

#include "FormTranslations.h"
#include "Localisation.h"
#include "TPosizPalletPalletForm.h"
#include "TPosizPalletPosizForm.h"
#include "TSessionePosizPallet.h"

#include <QLineEdit>

namespace {
constexpr int situation = 15;
constexpr int palletPage = 0;
constexpr int posizPage = 1;
} // namespace

TPosizPalletMainForm::TPosizPalletMainForm(QWidget *owner)
    : TWorkflowForm(owner, "PosizPalletMainForm", "TabControlPosizPallet")
{
    setWindowTitle(QStringLiteral("Posizionamento pallet"));
    setChiudiQuestion({posizPage,
                       [] { return TranslateText(situation, 1, QStringLiteral("Effettuare un cambio pallet?")); },
                       [this] { SituazionePosizPalletPallet(); }});
}

void TPosizPalletMainForm::FormShow()
{
    SessionePosizPallet::renew();
    PosizPalletPallet = new TPosizPalletPalletForm(this, this);
    PosizPalletPosiz = new TPosizPalletPosizForm(this, this);
    addStep("TabRiposizColliPallet", PosizPalletPallet);
    addStep("TabRiposizColliCollo", PosizPalletPosiz);
    SituazionePosizPalletPallet();
    LoadFormTranslations(this, situation, 532);
}

void TPosizPalletMainForm::SituazionePosizPalletPallet()
{
    PosizPalletPallet->Setta();
    showStep(palletPage, PosizPalletPallet->editPallet());
}

void TPosizPalletMainForm::SituazionePosizPalletPosiz()
{
    PosizPalletPosiz->Setta();
    showStep(posizPage, PosizPalletPosiz->editPosiz());
}
