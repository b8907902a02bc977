#include "TLabrixECommerceSession.h"

#include "TLabrixECommerceClient.h"
#include "ScanFeedback.h"
#include "TerminalError.h"

TLabrixECommerceSession::TLabrixECommerceSession(QObject *owner) : QObject(owner) {}

TLabrixECommerceSession::~TLabrixECommerceSession() = default;

bool TLabrixECommerceSession::IsBusy() const
{
    return FRestClient && FRestClient->IsBusy();
}

QString TLabrixECommerceSession::ModelloCorrente() const
{
    const TCartoneDTO *cartone = CartoneCorrente();
    return cartone ? cartone->Modello() : QString();
}

TLabrixECommerceClient &TLabrixECommerceSession::GetRestClient()
{
    if (!FRestClient)
        FRestClient = new TLabrixECommerceClient(this);
    return *FRestClient;
}

void TLabrixECommerceSession::SetStatus(quint16 status)
{
    FStatus.Precedent = FStatus.Current;
    FStatus.Current = status;
    DoStatusUpdate();
}

void TLabrixECommerceSession::DoStatusUpdate()
{
    if (OnStatusUpdate)
        OnStatusUpdate();
}

void TLabrixECommerceSession::UltimaLettura(const QString &text)
{
    if (OnUltimaLettura)
        OnUltimaLettura(text);
}

void TLabrixECommerceSession::WaitPkList()
{
    if (!IsBusy())
        SetStatus(stWaitPkList);
}

void TLabrixECommerceSession::ScanPkList(const QString &barcode)
{
    if (IsBusy())
        return;
    SetStatus(stWaitTask);
    GetRestClient().ScanPkList(barcode, [this](const TLabrixECommerceScanPkListResponse &response) {
        if (response.IsError()) {
            SetStatus(stWaitPkList);
            DlgNotify(response.FMessaggio);
            return;
        }
        try {
            FPickingControl.Initialize(response.FPicking);
        } catch (const ETerminalError &e) {
            SetStatus(stWaitPkList);
            DlgNotify(e.text());
            return;
        }
        // A picking without proposed cartons proposes no model.
        FModelloProposto = response.FPicking.FCartoni.isEmpty() ? QString() : response.FPicking.FCartoni[0].Modello();
        UltimaLettura(QStringLiteral("Picking %1 letto: %2 articoli")
                          .arg(response.FPicking.FBarcode, QString::number(TotColli())));
        SetStatus(stWaitTipoCartone);
    });
}

void TLabrixECommerceSession::WaitTipoCartone()
{
    if (!IsBusy())
        SetStatus(stWaitTipoCartone);
}

void TLabrixECommerceSession::ScanTipoCartone(const QString &barcode)
{
    if (IsBusy())
        return;
    SetStatus(stWaitTask);
    GetRestClient().ScanTipoCartone(barcode, [this, barcode](const TLabrixECommerceScanTipoCartoneResponse &response) {
        if (response.IsError()) {
            SetStatus(stWaitTipoCartone);
            DlgNotify(response.FMessaggio);
            return;
        }
        // A carton without its type would be refused by the host only at the confirmation,
        // with the whole job packed.
        if (response.FTipoCartone.FBarcode.isEmpty()) {
            SetStatus(stWaitTipoCartone);
            DlgNotify(QStringLiteral("L'host non ha indicato il tipo del cartone \"%1\": leggere di nuovo il cartone")
                          .arg(barcode));
            return;
        }
        FPickingControl.AddCartone(response.FTipoCartone);
        UltimaLettura(QStringLiteral("Cartone %1 aperto: %2")
                          .arg(QString::number(Cartoni().size()), response.FTipoCartone.FModello));
        SetStatus(stWaitAddCollo);
    });
}

void TLabrixECommerceSession::WaitAddCollo()
{
    if (!IsBusy())
        SetStatus(stWaitAddCollo);
}

void TLabrixECommerceSession::WaitDelCollo()
{
    if (!IsBusy())
        SetStatus(stWaitDelCollo);
}

void TLabrixECommerceSession::WaitConferma()
{
    SetStatus(stWaitConferma);
}

void TLabrixECommerceSession::ScanCollo(const QString &barcode)
{
    if (IsBusy())
        return;
    if (FStatus.Current == stWaitAddCollo)
        AddCollo(barcode);
    else if (FStatus.Current == stWaitDelCollo)
        DelCollo(barcode);
}

void TLabrixECommerceSession::AddCollo(const QString &barcode)
{
    TProdottoDTO product;
    try {
        product = FPickingControl.AddProdotto(barcode, 1);
    } catch (const ETerminalError &e) {
        // The state stays as it is. The scanner goes on while the message is up, so its "Ok"
        // only redraws: setting the step again could undo an article packed meanwhile.
        DlgNotify(e.text());
        return;
    }
    // Taken here, with no host call: the scan is accepted as the host would accept it.
    ReportScanOutcome(ScanOutcome::Accepted);
    UltimaLettura(QStringLiteral("Articolo %1 nel cartone %2").arg(product.FCodice, QString::number(Cartoni().size())));
    if (FPickingControl.IsCompleto())
        WaitConferma();
    else
        SetStatus(stWaitAddCollo);
}

void TLabrixECommerceSession::DelCollo(const QString &barcode)
{
    TProdottoDTO product;
    try {
        product = FPickingControl.DelProdotto(barcode, 1);
    } catch (const ETerminalError &e) {
        DlgNotify(e.text());
        return;
    }
    ReportScanOutcome(ScanOutcome::Accepted);
    UltimaLettura(
        QStringLiteral("Articolo %1 tolto dal cartone %2").arg(product.FCodice, QString::number(Cartoni().size())));
    SetStatus(stWaitAddCollo);
}

void TLabrixECommerceSession::DelCrt()
{
    if (IsBusy())
        return;
    DlgRequest(QStringLiteral("Rimuovere dal picking il cartone corrente?"), [this](bool yes) {
        if (IsBusy())
            return;
        if (!yes) {
            DoStatusUpdate();
            return;
        }
        FPickingControl.DelCartone();
        SetStatus(stWaitTipoCartone);
    });
}

void TLabrixECommerceSession::MostraDettCrt()
{
    if (!IsBusy())
        SetStatus(stMostraDettCrt);
}

void TLabrixECommerceSession::Conferma()
{
    if (IsBusy())
        return;
    DlgRequest(QStringLiteral("Confermare il picking?"), [this](bool yes) {
        if (IsBusy())
            return;
        if (!yes) {
            DoStatusUpdate();
            return;
        }
        SetStatus(stWaitTask);
        GetRestClient().Conferma(FPickingControl.Barcode(), FPickingControl.CopiaCartoni(),
                                 [this](const TLabrixECommerceConfermaResponse &response) {
                                     if (response.IsError()) {
                                         SetStatus(stWaitConferma);
                                         DlgNotify(response.FMessaggio);
                                         return;
                                     }
                                     SetStatus(stWaitPkList);
                                     DlgNotify(QStringLiteral("Conferma effettuata"));
                                 });
    });
}

void TLabrixECommerceSession::Chiudi()
{
    // Leaving during a call would lose its answer (a confirmation above all): the overlay
    // asks the operator to wait, and the channel's time-outs bound the wait.
    if (IsBusy())
        return;
    switch (FStatus.Current) {
    case stWaitAddCollo:
    case stWaitConferma:
    case stWaitDelCollo:
        DlgRequest(QStringLiteral("Abbandonare l'operazione corrente?"), [this](bool yes) {
            if (IsBusy())
                return;
            if (yes)
                SetStatus(stChiuso);
            else
                DoStatusUpdate();
        });
        break;
    case stMostraDettCrt:
        SetStatus(FStatus.Precedent);
        break;
    default:
        SetStatus(stChiuso);
        break;
    }
}

void TLabrixECommerceSession::Annulla()
{
    if (IsBusy())
        return;
    // After a refused carton type the state before is the finished call's: going back there
    // would leave the overlay up with no call to take it away. Back to the carton instead.
    if (FStatus.Precedent == stWaitTask)
        SetStatus(CartoneCorrente() ? quint16(stWaitAddCollo) : FStatus.Current);
    else
        SetStatus(FStatus.Precedent);
}

void TLabrixECommerceSession::DlgNotify(const QString &msg)
{
    DlgNotify(msg, [this] { DoStatusUpdate(); });
}

void TLabrixECommerceSession::DlgNotify(const QString &msg, std::function<void()> responseProc)
{
    OnDlgNotify(this, msg, [responseProc = std::move(responseProc)](bool) {
        if (responseProc)
            responseProc();
    });
}

void TLabrixECommerceSession::DlgRequest(const QString &msg, TDlgResponseProc responseProc)
{
    OnDlgRequest(this, msg, std::move(responseProc));
}
