/*
 * Holds the package-step helpers of the new and commerce goods in, working on the session of an
 * IInColliINuovoClassGeneric owner. RichiestaCollo builds a package request from whatever session
 * records exist. After the host accepts a package, ColloEntrato updates the document's counts and
 * the session. It then either asks about a new document or returns to the product-package step.
 */
#include "InColliINuovoParti.h"

#include "InColliINuovoGeneric.h"
#include "LastScanLine.h"
#include "Localisation.h"
#include "Situations.h"
#include "TTermInfoForm.h"

bool DocumentoCompleto(const TInColliINuovoDocEntrataResponse &documento)
{
    // Example: 10 expected with the host at 10 and no overshoot allowed is complete; 10 expected
    // at 9, or 0 expected, is not.
    return documento.FNumeroPezzi != 0 && documento.FContaColli >= documento.FNumeroPezzi &&
           !documento.FAbilitaOltreSoglia;
}

void ChiediNuovoDocumento(QWidget *frame, IInColliINuovoClassGeneric *owner)
{
    AskYesNo(frame,
             TranslateText(Situazioni::InColliINuovo, 16,
                           QStringLiteral("Sono stati scansionati tutti i colli previsti dal documento. "
                                          "Iniziare l'ingresso di un nuovo documento?")),
             false, [owner](TModalResult result) {
                 // Only mrYes restarts at the document step; any other result closes the owner.
                 if (result == mrYes)
                     owner->SituazioneInColliDocEntrata();
                 else
                     owner->CloseOwner();
             });
}

TInColliInputColliRequest RichiestaCollo(const TSessioneInColliINuovo &sessione)
{
    TInColliInputColliRequest request;
    // A missing session record only leaves its members empty or 0, so the request can be built at
    // any point of the flow.
    if (const TInColliINuovoDocEntrataResponse *documento = sessione.DocEntrata.get()) {
        request.FSegnaDoc = documento->FSegnaDoc;
        request.FClienteDepositante = documento->FCodiceDepositante;
        request.FNDdt = documento->FNumeroDoc;
        request.FDataDdt = documento->FDataDoc;
        request.FDocEntrataCodice = documento->FCodice;
        request.FNumeroPezzi = documento->FNumeroPezzi;
    }
    if (const TInColliINuovoPalletResponse *pallet = sessione.Pallet.get()) {
        request.FSegnaPallet = pallet->FSegnaPallet;
        request.FPallet = pallet->FCodice;
        request.FPosizione = pallet->FPosizione;
    }
    if (const TInColliINuovoProdColResponse *prodotto = sessione.ProdottoCollo.get()) {
        request.FProdottoCollo = prodotto->FCodice;
        // The product's code fills both the product and the product-code members.
        request.FProdottoColloCodice = prodotto->FCodice;
        request.FOrdineCodice = prodotto->FOrdineCodice;
        request.FBarcodeINuovo = prodotto->FBarcodeINuovo;
    }
    return request;
}

void ColloEntrato(QWidget *frame, IInColliINuovoClassGeneric *owner, std::unique_ptr<TInColliINuovoColliResponse> answer)
{
    TSessioneInColliINuovo &sessione = owner->Sessione();
    // Dereferenced without a check, so the session must hold a document whenever a package is
    // taken in.
    TInColliINuovoDocEntrataResponse &documento = *sessione.DocEntrata;
    const QString pallet = sessione.Pallet ? sessione.Pallet->FSegnaPallet : QString();
    // The line reads answer before it is moved into the session below.
    owner->UltimaLettura(LastScanText(Situazioni::InColliINuovo, 53, QStringLiteral("Collo %s sul pallet %s"),
                                      {answer->FCodiceABarre, pallet}));
    // The host's count replaces the local one, while the session counter only adds one.
    documento.FContaColli = answer->FContaColli;
    documento.FContaColliSessione += 1;
    sessione.Collo = std::move(answer);
    // The product is copied rather than moved, so ProdottoCollo stays for the next package and
    // ProdottoAssociato keeps the product this package went with.
    sessione.ProdottoAssociato =
        sessione.ProdottoCollo ? std::make_unique<TInColliINuovoProdColResponse>(*sessione.ProdottoCollo) : nullptr;
    // Completion is judged on the count just updated.
    if (DocumentoCompleto(documento))
        ChiediNuovoDocumento(frame, owner);
    else
        owner->SituazioneInColliProdCollo();
}
