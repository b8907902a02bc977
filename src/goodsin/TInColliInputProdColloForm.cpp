/*
 * Sends the scanned product-package code, with the session's pallet mark and depositor, to the
 * flavour's endpoint. Once the host accepts, the code is kept in the session as ProdottoCollo,
 * which the package step then sends with every package. The answer goes to the owner's
 * SituazioneInColliInputProdColloOk.
 */
#include "TInColliInputProdColloForm.h"

#include "Guard.h"
#include "EnterKeyUp.h"
#include "InColliGeneric.h"
#include "GoodsInTexts.h"
#include "LastScanLine.h"
#include "ScanExchange.h"
#include "ScreenLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TInColliInputProdColloForm::TInColliInputProdColloForm(QWidget *parent, IInColliClassGeneric *owner)
    : TFrame(parent, "InColliInputProdColloForm"), InColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un prodotto collo"));
    EditProdCollo = step.scanEdit("EditProdCollo");
    ButtonAnnulla = step.button("ButtonAnnulla", QStringLiteral("Annulla"));
    step.finish();

    OnEnterKeyUp(EditProdCollo, [this] { EditProdColloKeyUp(); });
    ConnectClick(ButtonAnnulla, this, &TInColliInputProdColloForm::ButtonAnnullaClick);
}

void TInColliInputProdColloForm::EditProdColloKeyUp()
{
    TSessioneInColliInput &sessione = InColliClassOwner->Sessione();
    TInColliInputProdColRequest request;
    // The code is read from the edit once. It is then reused for the last-reading line and the
    // session, so both hold exactly what was sent.
    request.FProdottoCollo = EditProdCollo->text();
    request.FSegnaPallet = sessione.SegnaPallet;
    request.FClienteDepositante = sessione.CodiceDepositante;
    auto answer = PostScan<TInColliInputProdColResponse>(sessione.Endpoint<TInColliInputProdColRequest>(), request);
    // A refusal returns before the session changes, so the previous product-package stays the one
    // the packages are sent with.
    if (!ScanAccepted(answer.get(), EditProdCollo, this, GoodsInTexts::PasswordConfirmedRefusal(answer.get())))
        return;
    InColliClassOwner->UltimaLettura(LastScanText(GoodsInTexts::Situazione, 52,
                                                  QStringLiteral("Prodotto collo %s letto"), {request.FProdottoCollo}));
    sessione.ProdottoCollo = request.FProdottoCollo;
    InColliClassOwner->SituazioneInColliInputProdColloOk(*answer);
}

void TInColliInputProdColloForm::ButtonAnnullaClick()
{
    // Back to the document step, not the pallet step: on purpose.
    InColliClassOwner->SituazioneInColliInputDoc();
}
