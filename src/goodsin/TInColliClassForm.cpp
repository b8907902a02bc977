/*
 * Implements the classic goods-in screen once for both flavours. A Flavour record gives the names,
 * text table, server path and whether the product-package steps exist, and the two small classes
 * at the end only pick their record. CreateSteps builds the steps in page order. The Situazione
 * methods, called by the frames through IInColliClassGeneric, switch among the steps, and Setta
 * fills the confirmation steps with the host's answer before their page shows. The methods that
 * reach product-package steps check for them first.
 */
#include "TInColliClassForm.h"

#include "GoodsInTexts.h"
#include "Localisation.h"
#include "TInColliInputColliForm.h"
#include "TInColliInputDocForm.h"
#include "TInColliInputDocOkForm.h"
#include "TInColliInputPalletForm.h"
#include "TInColliInputPalletOkForm.h"
#include "TInColliInputProdColloForm.h"
#include "TInColliInputProdColloOkForm.h"

#include <QLineEdit>
#include <QPushButton>

TInColliClassForm::TInColliClassForm(QWidget *owner, const Flavour &flavour)
    : TWorkflowScreen(owner, flavour.objectName, flavour.tabControl, flavour.situation), FFlavour(flavour)
{
    setWindowTitle(QLatin1String(flavour.caption));
}

template <class Frame>
Frame *TInColliClassForm::addInColliStep(const char *step)
{
    // A page name joins the flavour's prefix and the step: a prefix "TabX" with "InputDoc" gives
    // "TabXInputDoc".
    const QByteArray page = QByteArray(FFlavour.pagePrefix) + step;
    // The frame gets this screen both as parent widget and as owner interface.
    return addStep(page.constData(), new Frame(this, this));
}

void TInColliClassForm::CreateSteps()
{
    // The flavour's path goes into the new record before any step can send.
    Sessione() = TSessioneInColliInput(QLatin1String(FFlavour.serverPath));

    // The order of these calls is the page order; the product-package pages sit between the pallet
    // confirmation and the package page only when the flavour has them.
    InColliInputDoc = addInColliStep<TInColliInputDocForm>("InputDoc");
    InColliInputDocOk = addInColliStep<TInColliInputDocOkForm>("InputDocOk");
    InColliInputPallet = addInColliStep<TInColliInputPalletForm>("InputPallet");
    InColliInputPalletOk = addInColliStep<TInColliInputPalletOkForm>("InputPalletOk");
    if (FFlavour.prodottoCollo) {
        // The screen's own table, loaded after this, may still give the button another text.
        InColliInputPalletOk->ButtonIngressoColli()->setText(
            TranslateText(GoodsInTexts::Situazione, 3, QStringLiteral("Sel. Prod. Col.")));
        InColliInputProdCollo = addInColliStep<TInColliInputProdColloForm>("InputProdCollo");
        InColliInputProdColloOk = addInColliStep<TInColliInputProdColloOkForm>("InputProdColloOk");
    }
    InColliInputColli = addInColliStep<TInColliInputColliForm>("InputColli");
}

void TInColliClassForm::SituazioneInColliInputDoc()
{
    situazione(InColliInputDoc);
}

void TInColliClassForm::SituazioneInColliInputDocOk(const TInColliInputDocResponse &data)
{
    // The page is filled before it shows, so it never appears with the previous answer.
    InColliInputDocOk->Setta(data);
    showPage(InColliInputDocOk);
}

void TInColliClassForm::SituazioneInColliInputPallet()
{
    situazione(InColliInputPallet);
}

void TInColliClassForm::SituazioneInColliInputPalletOk(const TInColliInputPalletResponse &data)
{
    InColliInputPalletOk->Setta(data);
    showPage(InColliInputPalletOk);
}

void TInColliClassForm::SituazioneInColliInputColli()
{
    situazione(InColliInputColli);
}

void TInColliClassForm::SituazioneInColliInputProdCollo()
{
    // In a flavour without product-package steps the call does nothing.
    if (InColliInputProdCollo)
        situazione(InColliInputProdCollo);
}

void TInColliClassForm::SituazioneInColliInputPalletOkProssimo()
{
    // A confirmed pallet leads to product selection when the flavour has it, else straight to
    // packages.
    if (FFlavour.prodottoCollo)
        SituazioneInColliInputProdCollo();
    else
        SituazioneInColliInputColli();
}

void TInColliClassForm::SituazioneInColliInputProdColloOk(const TInColliInputProdColResponse &data)
{
    // Without product-package steps there is no page to fill, so the call does nothing.
    if (!InColliInputProdColloOk)
        return;
    InColliInputProdColloOk->Setta(data);
    showPage(InColliInputProdColloOk);
    // Focus goes to the page's scan field so the next scan lands there.
    InColliInputProdColloOk->scanEdit()->setFocus();
}

std::optional<TWorkflowForm::ChiudiQuestion> TInColliClassForm::DomandaChiudi()
{
    // Only the package page asks on close.
    if (!isCurrentStep(InColliInputColli))
        return std::nullopt;
    const TSessioneInColliInput &sessione = Sessione();
    // Every expected package in: the document is done, the next one can come.
    if (sessione.ColliAttesi == sessione.ColliScansionati)
        return ChiudiQuestion{
            TranslateText(FFlavour.situation, 1, QStringLiteral("Effettuare un cambio documento?")),
            [this] { SituazioneInColliInputDoc(); }};
    // Otherwise, for example 8 expected and 5 scanned, the offer is a change of pallet within the
    // same document.
    return ChiudiQuestion{TranslateText(FFlavour.situation, 2, QStringLiteral("Effettuare un cambio pallet?")),
                          [this] { SituazioneInColliInputPallet(); }};
}

TInColliClassPForm::TInColliClassPForm(QWidget *owner)
    : TInColliClassForm(owner, {"InColliClassPForm", "InColliClassP", "TabControlInColliClassP", "TabInColliClassP",
                                InColliClassP, Situazioni::InColliClassP, false})
{
}

TInColliClassMForm::TInColliClassMForm(QWidget *owner)
    : TInColliClassForm(owner, {"InColliClassMForm", "InColliClassM", "TabControlInColliClassM", "TabInColliClassM",
                                InColliClassM, Situazioni::InColliClassM, true})
{
}
