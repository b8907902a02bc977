/*
 * Builds the two goods-in screens. The shared base adds the document, pallet and product-package
 * frames, then asks the subclass for the last step, and maps each Situazione call onto a frame.
 * The new flow's last step is the scan page. The commerce flow puts the product-package frame in
 * commerce mode, and each time it reaches its last step it shows that page and enters the package
 * at once. DomandaChiudi chooses the question asked on close from the document's counts.
 */
#include "TInColliINuovoForm.h"

#include "Localisation.h"
#include "Situations.h"
#include "TInColliINuovoBarcodeCommerceForm.h"
#include "TInColliINuovoBarcodeSpeedForm.h"
#include "TInColliINuovoDocEntrataForm.h"
#include "TInColliINuovoPalletForm.h"
#include "TInColliINuovoProdColloForm.h"

TInColliINuovoScreen::TInColliINuovoScreen(QWidget *owner, const char *objectName, const char *caption)
    : TWorkflowScreen(owner, objectName, "TabControlInColli", Situazioni::InColliINuovo)
{
    setWindowTitle(QLatin1String(caption));
}

// The order matters because the commerce CreatePackageStep writes to InColliINuovoProdCollo, so
// that frame must exist before the call.
void TInColliINuovoScreen::CreateSteps()
{
    InColliINuovoDocEntrata = addStep("TabInColliDocEntrata", new TInColliINuovoDocEntrataForm(this, this));
    InColliINuovoPallet = addStep("TabInColliPallet", new TInColliINuovoPalletForm(this, this));
    InColliINuovoProdCollo = addStep("TabInColliProdCollo", new TInColliINuovoProdColloForm(this, this));
    PackageStep = CreatePackageStep();
}

void TInColliINuovoScreen::SituazioneInColliDocEntrata()
{
    situazione(InColliINuovoDocEntrata);
}

void TInColliINuovoScreen::SituazioneInColliPallet()
{
    situazione(InColliINuovoPallet);
}

void TInColliINuovoScreen::SituazioneInColliProdCollo()
{
    situazione(InColliINuovoProdCollo);
}

// Asks nothing unless a document is held and the current step is product-package or the last step.
// For a document expecting 40, a count of 40 asks for a document change, while 39 or 41 asks for a
// pallet change.
std::optional<TWorkflowForm::ChiudiQuestion> TInColliINuovoScreen::DomandaChiudi()
{
    const TInColliINuovoDocEntrataResponse *documento = Sessione().DocEntrata.get();
    if (!documento || !(isCurrentStep(InColliINuovoProdCollo) || isCurrentStep(PackageStep)))
        return std::nullopt;
    // Equality on purpose: a document that took more than expected asks for another pallet.
    if (documento->FContaColli == documento->FNumeroPezzi)
        return ChiudiQuestion{
            TranslateText(Situazioni::InColliINuovo, 1, QStringLiteral("Effettuare un cambio documento?")),
            [this] { SituazioneInColliDocEntrata(); }};
    return ChiudiQuestion{TranslateText(Situazioni::InColliINuovo, 2, QStringLiteral("Effettuare un cambio pallet?")),
                          [this] { SituazioneInColliPallet(); }};
}

TInColliINuovoForm::TInColliINuovoForm(QWidget *owner)
    : TInColliINuovoScreen(owner, "InColliINuovoForm", "InColliINuovo")
{
}

TFrame *TInColliINuovoForm::CreatePackageStep()
{
    InColliINuovoBarcodeSpeed = addStep("TabInColliBarcodeSpeed", new TInColliINuovoBarcodeSpeedForm(this, this));
    return InColliINuovoBarcodeSpeed;
}

void TInColliINuovoForm::SituazioneInColliBarcodeSpeed()
{
    situazione(InColliINuovoBarcodeSpeed);
}

TInColliCommerceForm::TInColliCommerceForm(QWidget *owner)
    : TInColliINuovoScreen(owner, "InColliCommerceForm", "InColliCommerce")
{
}

// With Modalita set here, the product-package frame sends Commerce to the host, shows EANs, and
// checks for a complete document.
TFrame *TInColliCommerceForm::CreatePackageStep()
{
    InColliINuovoProdCollo->Modalita = TInColliINuovoProdColloForm::Commerce;
    InColliINuovoBarcodeCommerce =
        addStep("TabInColliBarcodeCommerce", new TInColliINuovoBarcodeCommerceForm(this, this));
    return InColliINuovoBarcodeCommerce;
}

// The page becomes current before the request runs, so its busy panel is painted on a visible
// page.
void TInColliCommerceForm::SituazioneInColliBarcodeSpeed()
{
    situazione(InColliINuovoBarcodeCommerce);
    InColliINuovoBarcodeCommerce->IngressoCollo();
}
