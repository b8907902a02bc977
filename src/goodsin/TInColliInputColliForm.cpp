#include "TInColliInputColliForm.h"

#include "Guard.h"
#include "CounterButton.h"
#include "EnterKeyUp.h"
#include "InColliGeneric.h"
#include "GoodsInTexts.h"
#include "LastScanLine.h"
#include "Localisation.h"
#include "ScanExchange.h"
#include "ScannedCodesGrid.h"
#include "ScreenLayout.h"
#include "TTermInfoForm.h"

#include <QLabel>
#include <QLineEdit>

TInColliInputColliForm::TInColliInputColliForm(QWidget *parent, IInColliClassGeneric *owner)
    : TFrame(parent, "InColliInputColliForm"), InColliClassOwner(owner)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selezionare un collo da far entrare"));
    EditCollo = step.scanEdit("EditCollo");

    // Depositor and pallet at the left of the square counter.
    LabelDepositante = step.dataLabel("LabelDepositante");
    LabelPallet = step.dataLabel("LabelPallet");
    ButtonContatore = new CounterButton(EditCollo, this);
    ButtonContatore->setObjectName(QStringLiteral("ButtonContatore"));
    // Centred beside them, not at their top as in the new goods in.
    step.besideCounter({LabelDepositante, LabelPallet}, ButtonContatore, Qt::Alignment());

    LabelProdCollo = step.dataLabel("LabelProdCollo", QStringLiteral("Prodotto collo"));
    LabelTaglia = step.dataLabel("LabelTaglia", QStringLiteral("Taglia"));
    LabelTotColliSparati = step.dataLabel("LabelTotColliSparati", QStringLiteral("Tot colli sparati"));
    GridColli = new ScannedCodesGrid(this);
    GridColli->setObjectName(QStringLiteral("GridColli"));
    step.addRow(GridColli, 1);

    OnEnterKeyUp(EditCollo, [this] { EditColloKeyUp(); });
    ConnectClick(ButtonContatore, this, &TInColliInputColliForm::ButtonContatoreClick);
}

QString TInColliInputColliForm::ProdottoDi(const QString &code)
{
    return code.mid(3, 9);
}

QString TInColliInputColliForm::TagliaDi(const QString &code)
{
    return code.mid(13, 3);
}

void TInColliInputColliForm::Setta()
{
    const TSessioneInColliInput &sessione = InColliClassOwner->Sessione();
    EditCollo->clear();
    LabelDepositante->setText(sessione.CodiceDepositante);
    LabelPallet->setText(sessione.SegnaPallet);
    GridColli->clear();
    ProdColInColliClass.clear();
    TagliaInColliClass.clear();
    // The colour is left as it is: a red warning stays until the operator presses the counter.
    ButtonContatore->setValue(0);
}

void TInColliInputColliForm::ButtonContatoreClick()
{
    // The counter itself goes back to 0 and gives the focus back to the edit; the codes taken
    // in stay, so the duplicate check still covers them.
    ButtonContatore->setTextColor(CounterButton::Green);
    ProdColInColliClass.clear();
    TagliaInColliClass.clear();
}

void TInColliInputColliForm::EditColloKeyUp()
{
    const QString code = EditCollo->text();
    if (GridColli->contains(code)) {
        EditCollo->clear();
        ShowInfoMessage(this, TranslateText(GoodsInTexts::Situazione, 16, QStringLiteral("Collo già sparato")));
        return;
    }

    TSessioneInColliInput &sessione = InColliClassOwner->Sessione();
    TInColliInputColliRequest request;
    request.FSegnaDoc = sessione.SegnaDoc;
    request.FSegnaPallet = sessione.SegnaPallet;
    request.FPallet = sessione.Pallet;
    request.FBarcode = code;
    request.FClienteDepositante = sessione.CodiceDepositante;
    request.FPosizione = sessione.Posizione;
    request.FNDdt = sessione.NDdt;
    request.FDataDdt = sessione.DataDdt;
    request.FProdottoCollo = sessione.ProdottoCollo;
    request.FRifDocSol = sessione.RifDocSol;
    auto answer = PostScan<TInColliInputColliResponse>(sessione.Endpoint<TInColliInputColliRequest>(), request);
    if (!ScanAccepted(answer.get(), EditCollo, this))
        return;

    if (answer->FTipoNumIngClassSuP != QLatin1StringView("1"))
        ControllaProdottoTaglia(code);
    sessione.ColliScansionati = answer->FColliScansionati;
    sessione.ColliAttesi = answer->FColliAttesi;
    InColliClassOwner->UltimaLettura(
        LastScanText(GoodsInTexts::Situazione, 53, QStringLiteral("Collo %s sul pallet %s"), {code, sessione.SegnaPallet}));
    ButtonContatore->increment();
    GridColli->insert(code);
    LabelProdCollo->setText(TranslateText(GoodsInTexts::Situazione, 17, QStringLiteral("Prodotto collo")) + QStringLiteral(": ") +
                            ProdottoDi(code));
    LabelTaglia->setText(TranslateText(GoodsInTexts::Situazione, 18, QStringLiteral("Taglia")) + QStringLiteral(": ") + TagliaDi(code));
    const QString scansionati = QString::number(sessione.ColliScansionati);
    const QString attesi = QString::number(sessione.ColliAttesi);
    LabelTotColliSparati->setText(
        TranslateFormat(GoodsInTexts::Situazione, 19, {scansionati, attesi},
                        QStringLiteral("Tot colli sparati: ") + scansionati + QStringLiteral(" su ") + attesi +
                            QStringLiteral(" previsti")));
    EditCollo->clear();
}

void TInColliInputColliForm::ControllaProdottoTaglia(const QString &code)
{
    // The first package since the last reset sets the product and size the others must match.
    // A code too short to have a size never sets it, so the next package sets both again.
    if (ProdColInColliClass.isEmpty() || TagliaInColliClass.isEmpty()) {
        ProdColInColliClass = ProdottoDi(code);
        TagliaInColliClass = TagliaDi(code);
        return;
    }
    // Nothing here turns the counter back: only the operator does, by pressing it.
    if (ProdottoDi(code) != ProdColInColliClass || TagliaDi(code) != TagliaInColliClass)
        ButtonContatore->setTextColor(CounterButton::Red);
}
