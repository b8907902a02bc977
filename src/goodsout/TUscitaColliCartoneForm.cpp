/*
 * Runs the carton step. Each Enter in the scan field is treated as one of four things: a pallet
 * label, the closing code of a pending pallet, a repeat, or a carton to send to the host with the
 * session's list. In print mode an accepted carton first gets its label; then it goes into the
 * grid and the counter and becomes the session's last carton. Pallet data screens come from a
 * factory that can be replaced, and their stored callback marks cartons in FCartoniChiusi.
 * CartoniSenzaPallet uses that set so each new pallet gets only the cartons not yet on one.
 */
#include "TUscitaColliCartoneForm.h"

#include "Guard.h"
#include "CounterButton.h"
#include "EnterKeyUp.h"
#include "HandHeld.h"
#include "IUscitaColliGeneric.h"
#include "LastScanLine.h"
#include "LoadPrintInfo.h"
#include "Localisation.h"
#include "ScanExchange.h"
#include "ScannedCodesGrid.h"
#include "ScreenLayout.h"
#include "Situations.h"
#include "TInsDatiPalletForm.h"
#include "TTermInfoForm.h"
#include "TUscitaColliInterrogaListaForm.h"
#include "GoodsOutTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace GoodsOutTexts;

QWidget *CreaInsDatiPalletForm(QWidget *owner, const QStringList &cartoni, const QString &barcode,
                               std::function<void()> memorizzato)
{
    auto *form = new TInsDatiPalletForm(owner, cartoni, barcode);
    // Uses the screen itself as the connection's context, so once the screen is destroyed the
    // callback is no longer called.
    QObject::connect(form, &TInsDatiPalletForm::memorizzato, form, std::move(memorizzato));
    return form;
}

TUscitaColliCartoneForm::TUscitaColliCartoneForm(QWidget *parent, IUscitaColliGeneric *owner)
    : TFrame(parent, "UscitaColliCartoneForm"), UscitaColliClassOwner(owner), FCreaInsDatiPallet(&CreaInsDatiPalletForm)
{
    ScreenLayout step(this);
    LabelTitolo = step.title("LabelTitolo", QStringLiteral("Selez. un cartone da far uscire"));
    EditCartone = step.scanEdit("EditCartone");

    // The list's labels on the left, the counter and "Interroga lista" on the right.
    auto *middle = new QWidget(this);
    auto *grid = new QGridLayout(middle);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *labels = new QVBoxLayout;
    const auto label = [middle, labels](const char *name) {
        auto *l = new QLabel(middle);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText); // host data, never markup
        SetTextSize(l, HandHeld::Pt::Data);
        labels->addWidget(l);
        return l;
    };
    LabelDepositante = label("LabelDepositante");
    LabelLista = label("LabelLista");
    LabelClosedPallets = label("LabelClosedPallets");
    LabelCartoni = label("LabelCartoni");
    LabelCartoni->setMinimumHeight(HandHeld::Room::CartonTotalsBesideCounter);
    ButtonContatore = new CounterButton(EditCartone, middle);
    ButtonContatore->setObjectName(QStringLiteral("ButtonContatore"));
    ButtonInterrogaLista = ScreenLayout::textButton(middle, "ButtonInterrogaLista", QStringLiteral("Interroga lista"));
    ButtonInterrogaLista->setFocusPolicy(Qt::NoFocus); // the focus stays in the scan edit
    // The labels span both rows of column 0, the only column that stretches, so the counter and
    // the button keep their size on the right.
    grid->addLayout(labels, 0, 0, 2, 1);
    grid->addWidget(ButtonContatore, 0, 1, Qt::AlignRight);
    grid->addWidget(ButtonInterrogaLista, 1, 1);
    grid->setColumnStretch(0, 1);
    step.addRow(middle);

    GridColli = new ScannedCodesGrid(this);
    GridColli->setObjectName(QStringLiteral("GridColli"));
    step.addRow(GridColli, 1);
    step.finish();

    OnEnterKeyUp(EditCartone, [this] { EditCartoneKeyUp(); });
    ConnectClick(ButtonInterrogaLista, this, &TUscitaColliCartoneForm::ButtonInterrogaListaClick);
}

void TUscitaColliCartoneForm::Setta()
{
    EditCartone->clear();
    LabelCartoni->clear();
    if (const TUscitaColliListaResponse *lista = UscitaColliClassOwner->Sessione().Lista.get())
        ShowLista(*lista, LabelDepositante, LabelLista, LabelClosedPallets, LabelCartoni);
    // Resets everything that belongs to one visit: the scanned cartons, the cartons on stored
    // pallets, the pallet waiting for its data and the counter.
    GridColli->clear();
    FCartoniChiusi.clear();
    FPalletChiuso.reset();
    ButtonContatore->setValue(0);
}

QString TUscitaColliCartoneForm::UltimoCartoneSparato() const
{
    return GridColli->lastRow();
}

QStringList TUscitaColliCartoneForm::ListaCartoni() const
{
    return GridColli->rowsReversed();
}

bool TUscitaColliCartoneForm::IsPalletCode(const QString &text)
{
    // Example: "PALX01" passes, "P1AB" fails at its second character and "PAL" is too short. The
    // size check comes first, so text[i] never reads past the end.
    if (text.size() < 4 || text[0] != u'P')
        return false;
    for (int i = 0; i < 4; ++i)
        if (!text[i].isLetter())
            return false;
    return true;
}

QStringList TUscitaColliCartoneForm::CartoniSenzaPallet() const
{
    QStringList cartoni;
    // Example: the table holds A, B, C, oldest first, and a stored pallet took A and B, so the
    // next pallet gets only C.
    for (const QString &cartone : ListaCartoni())
        if (!FCartoniChiusi.contains(cartone))
            cartoni.append(cartone);
    return cartoni;
}

void TUscitaColliCartoneForm::EditCartoneKeyUp()
{
    const QString cartone = EditCartone->text();
    // A pallet label is checked before anything else; it never goes to the host as a carton and
    // never enters the grid.
    if (IsPalletCode(cartone)) {
        ApriInsDatiPalletForm(cartone, CartoniSenzaPallet());
        // Emptied, or the next scan would be appended to the pallet's label.
        EditCartone->clear();
        return;
    }
    const TUscitaColliListaResponse *lista = UscitaColliClassOwner->Sessione().Lista.get();
    // The host may already have closed a pallet whose data are still pending. In that case its
    // closing code reopens that pallet's screen with the same cartons, without asking the host to
    // close another one. The request object is built here only to get the list's closing code.
    if (lista && FPalletChiuso) {
        TUscitaColliCartoneRequest chiusura;
        chiusura.FLista = lista->FLista;
        if (cartone == chiusura.CodiceChiusuraPallet()) {
            EditCartone->clear();
            ApriInsDatiPalletForm(FPalletChiuso->barcode, FPalletChiuso->cartoni);
            return;
        }
    }
    // Repeats are refused locally by checking the grid. Setta empties the grid, so the same carton
    // can be sent again on a later visit.
    if (GridColli->contains(cartone)) {
        EditCartone->clear();
        ShowInfoMessage(this, TranslateText(Situazioni::UscitaCartoni, 2, QStringLiteral("Cartone già sparato")));
        return;
    }
    if (!lista) {
        // A carton means nothing without its list: start again from the list.
        UscitaColliClassOwner->SituazioneUscitaColliLista();
        return;
    }

    TUscitaColliCartoneRequest request;
    request.FCartone = cartone;
    request.FLista = lista->FLista;
    request.FClienteDepositante = lista->FDepositante;
    auto answer = PostScan<TUscitaColliCartoneResponse>(TUscitaColliCartoneRequest::endpoint, request);
    if (!answer) {
        ScanAccepted(nullptr, EditCartone, this);
        return;
    }
    // In print mode, a failed label stops here: the carton is not added to the grid or the
    // counter. StampaCartone has already cleared the field and told the operator.
    if (answer->isSuccess() && !StampaCartone(cartone))
        return;

    // The branch for status "2" shows the host's count of closed pallets. When the scanned code is
    // the list's closing code, it also gathers the unpalleted cartons for the pallet data screen.
    // Cartons handled in this branch are never added to the grid.
    if (answer->FStatus == QLatin1StringView("2")) {
        LabelClosedPallets->setText(ClosedPallets(answer->FClosedPallets));
        UscitaColliClassOwner->UltimaLettura(LastScanText(Situazioni::UscitaCartoni, 52,
                                                          QStringLiteral("Cartone %s: pallet %s chiuso"),
                                                          {cartone, QString::number(answer->FClosedPallets)}));
        if (cartone == request.CodiceChiusuraPallet())
            ChiudiPallet();
    } else if (!answer->isSuccess()) {
        ShowInfoMessage(this, answer->FMessaggio);
    } else {
        // A carton counts only here. The totals update, the answer replaces the session's last
        // carton, the counter goes up and the grid records the carton for the repeat check.
        // Example: with 3 closed pallets the message reports pallet 4.
        SetLines(LabelCartoni, TotCartoniDellaLista(answer->FColliSpa, answer->FColliPres, request.FLista));
        // The pallet the carton goes on is the one after those the host has closed.
        UscitaColliClassOwner->UltimaLettura(LastScanText(Situazioni::UscitaCartoni, 51,
                                                          QStringLiteral("Cartone %s uscito (pallet %s)"),
                                                          {cartone, QString::number(answer->FClosedPallets + 1)}));
        // The answer is moved only after the message above has read FClosedPallets from it.
        UscitaColliClassOwner->Sessione().Cartone = std::move(answer);
        ButtonContatore->increment();
        GridColli->insert(cartone);
    }
    EditCartone->clear();
    EditCartone->setFocus();
}

bool TUscitaColliCartoneForm::StampaCartone(const QString &cartone)
{
    // Outside print mode nothing is printed, and the carton counts as soon as the host accepts it.
    if (!UscitaColliClassOwner->ModalitaLabrix())
        return true;
    TLabrixStampaCrtRequest request;
    request.FBarcode = cartone;
    request.FMorvelWayPrintInfo.Assign(RequirePrintInfo());
    auto answer = PostScan<TLabrixStampaCrtResponse>(TLabrixStampaCrtRequest::endpoint, request);
    if (answer && !answer->HasError())
        return true;
    // The host has the carton; without its label it is not counted here, and a second scan
    // goes to the host again.
    EditCartone->clear();
    ShowInfoMessage(this, answer ? answer->FMessaggio : NoAnswerText());
    return false;
}

void TUscitaColliCartoneForm::ChiudiPallet()
{
    const QStringList cartoni = CartoniSenzaPallet();
    // If every carton is already on a stored pallet, no screen opens and no pending pallet is
    // recorded.
    if (cartoni.isEmpty()) {
        ShowInfoMessage(this, QStringLiteral("Nessun cartone sparato ancora"));
        return;
    }
    // The pallet is known by its oldest carton.
    FPalletChiuso = TPallet{cartoni.constFirst(), cartoni};
    ApriInsDatiPalletForm(cartoni.constFirst(), cartoni);
}

void TUscitaColliCartoneForm::ApriInsDatiPalletForm(const QString &barcode, const QStringList &cartoni)
{
    // The same pallet scanned again while its screen is still open: that screen, with what the
    // operator has typed, comes forward.
    if (FInsDatiPallet && FPalletAperto.barcode == barcode && FPalletAperto.cartoni == cartoni
        && !FInsDatiPallet->isHidden()) {
        FInsDatiPallet->raise();
        FInsDatiPallet->activateWindow();
        return;
    }
    // Any earlier pallet screen is destroyed, with whatever was typed in it, before the new one is
    // made. Once that screen is gone the QPointer is null, so deleting it then does nothing.
    delete FInsDatiPallet.data();
    FPalletAperto = TPallet{barcode, cartoni};
    // The callback holds its own copy of the cartons, so it marks exactly this pallet's cartons
    // even after FPalletAperto has changed. When every carton of the pending closed pallet is
    // marked, the pending pallet is dropped and the closing code goes to the host again.
    const auto memorizzato = [this, cartoni] {
        for (const QString &cartone : cartoni)
            FCartoniChiusi.insert(cartone);
        if (FPalletChiuso && std::all_of(FPalletChiuso->cartoni.cbegin(), FPalletChiuso->cartoni.cend(),
                                         [this](const QString &c) { return FCartoniChiusi.contains(c); }))
            FPalletChiuso.reset();
    };
    // If there is no factory, or the factory returns nothing, no screen opens. FPalletAperto is
    // still set, but the null pointer stops the reopen check above from matching.
    FInsDatiPallet = FCreaInsDatiPallet ? FCreaInsDatiPallet(this, cartoni, barcode, memorizzato) : nullptr;
    if (!FInsDatiPallet)
        return;
    FInsDatiPallet->setWindowFlag(Qt::Window);
    FInsDatiPallet->show();
}

void TUscitaColliCartoneForm::ButtonInterrogaListaClick()
{
    const TUscitaColliListaResponse *lista = UscitaColliClassOwner->Sessione().Lista.get();
    // Without a list in the session, the window asks about an empty list code. It deletes itself
    // on close, and as a child of this step it is also destroyed with the step.
    auto *form = new TUscitaColliInterrogaListaForm(this, lista ? lista->FLista : QString());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}
