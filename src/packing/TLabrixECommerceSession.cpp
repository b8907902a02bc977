/*
 * Runs one packing job as a state machine over TSessionStatus. Each operation checks IsBusy and
 * then sets a state. It either changes TPickingControl at once or starts a host call whose
 * callback sets the next state. Every accepted step is appended to FJournal as one prefixed text,
 * and Riprendi replays such a log onto a fresh picking. Screen redraws follow SetStatus through
 * OnStatusUpdate, and closing a plain message redraws too.
 */
#include "TLabrixECommerceSession.h"

#include "TLabrixECommerceClient.h"
#include "Json.h"
#include "Localisation.h"
#include "ScanFeedback.h"
#include "Situations.h"
#include "TerminalError.h"

namespace {

// The steps of the job's log: the text of each item starts with one of these.
constexpr QChar cartoneAperto = u'C';  // the carton type's JSON follows
// Removes the current carton; nothing follows the letter.
constexpr QChar cartoneTolto = u'X';
constexpr QChar articoloDentro = u'+'; // the article's barcode follows
constexpr QChar articoloFuori = u'-';

// The journal header holds the picking as UTF-8 JSON, written by ScanPkList; callers treat a null
// result as an unreadable job.
std::unique_ptr<TPickingDTO> pickingOf(const JournalEntry &entry)
{
    return JsonToObject<TPickingDTO>(QString::fromUtf8(entry.header));
}

} // namespace

TLabrixECommerceSession::TLabrixECommerceSession(QObject *owner)
    : QObject(owner), FJournal([this](const QString &text) { DlgNotify(text); }, lavoro)
{
}

QString TLabrixECommerceSession::DescriviLavoro(const JournalEntry &entry)
{
    const std::unique_ptr<TPickingDTO> picking = pickingOf(entry);
    qint32 articoli = 0;
    qint32 cartoni = 0;
    for (const JournalItem &step : entry.items) {
        const QChar kind = step.text.isEmpty() ? QChar() : step.text[0];
        // Counts are net: the steps "+A", "+B", "-A" and one carton step give 1 article in 1
        // carton; an empty step text counts as nothing.
        articoli += kind == articoloDentro ? 1 : kind == articoloFuori ? -1 : 0;
        cartoni += kind == cartoneAperto ? 1 : kind == cartoneTolto ? -1 : 0;
    }
    const QStringList args{picking ? picking->FBarcode : QString(), QString::number(articoli), QString::number(cartoni)};
    return TranslateFormat(Situazioni::MainForm, 75, args,
                           QStringLiteral("Imballo del picking %1, %2 articoli in %3 cartoni").arg(args[0], args[1], args[2]));
}

void TLabrixECommerceSession::Riprendi(const JournalEntry &entry)
{
    const std::unique_ptr<TPickingDTO> picking = pickingOf(entry);
    // An unreadable header and a picking that Initialize refuses both end on the pick-list step
    // with the message, and the log is not taken over.
    try {
        if (!picking)
            throw ETerminalError(QStringLiteral("Lavoro interrotto illeggibile"));
        FPickingControl.Initialize(*picking);
    } catch (const ETerminalError &e) {
        SetStatus(stWaitPkList);
        DlgNotify(e.text());
        return;
    }
    // This is the same proposal a fresh scan makes: the model of the picking's first carton.
    FModelloProposto = picking->FCartoni.isEmpty() ? QString() : picking->FCartoni[0].Modello();
    for (const JournalItem &step : entry.items) {
        const QChar kind = step.text.isEmpty() ? QChar() : step.text[0];
        const QString rest = step.text.mid(1);
        // Each step was accepted when it was journalled: replayed in order, each is accepted again.
        try {
            if (kind == cartoneAperto) {
                // A carton step whose JSON does not parse is skipped, so the later articles go
                // into whichever carton is current.
                if (const auto tipo = JsonToObject<TTipoCartoneDTO>(rest))
                    FPickingControl.AddCartone(*tipo);
            } else if (kind == cartoneTolto) {
                FPickingControl.DelCartone();
            } else if (kind == articoloDentro) {
                FPickingControl.AddProdotto(rest, 1);
            } else if (kind == articoloFuori) {
                FPickingControl.DelProdotto(rest, 1);
            }
        } catch (const ETerminalError &) {
        }
    }
    // The job is this operator's now, with the same log.
    FJournal.begin(entry.header, entry.items);
    // The state comes from the rebuilt picking, not from the log. With no carton open the job
    // returns to the carton-type step, and with everything packed it returns to the confirmation.
    SetStatus(StepOfPacking());
}

quint16 TLabrixECommerceSession::StepOfPacking() const
{
    if (!CartoneCorrente())
        return stWaitTipoCartone;
    return FPickingControl.IsCompleto() ? stWaitConferma : stWaitAddCollo;
}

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
    // Keeping the previous state lets Chiudi leave the details view and lets Annulla step back.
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
    // Ignored during a call, so the screen cannot be moved off the overlay under a pending answer.
    if (!IsBusy())
        SetStatus(stWaitPkList);
}

void TLabrixECommerceSession::ScanPkList(const QString &barcode)
{
    if (IsBusy())
        return;
    // The overlay goes up before the call, and each path of the callback below sets another state
    // that takes it down.
    SetStatus(stWaitTask);
    GetRestClient().ScanPkList(barcode, [this](const TLabrixECommerceScanPkListResponse &response) {
        if (response.IsError()) {
            SetStatus(stWaitPkList);
            DlgNotify(response.FMessaggio);
            return;
        }
        try {
            // Initialize throws on an unusable picking before anything is journalled, so a refused
            // pick list leaves no job to resume.
            FPickingControl.Initialize(response.FPicking);
        } catch (const ETerminalError &e) {
            SetStatus(stWaitPkList);
            DlgNotify(e.text());
            return;
        }
        // A picking without proposed cartons proposes no model.
        FModelloProposto = response.FPicking.FCartoni.isEmpty() ? QString() : response.FPicking.FCartoni[0].Modello();
        // The log starts with the whole picking as its header; pickingOf reads it back on resume.
        FJournal.begin(ObjectToJsonString(response.FPicking).toUtf8());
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
        // Journalled only after AddCartone, with the type as JSON, so Riprendi can rebuild the
        // same carton.
        FJournal.append({cartoneAperto + ObjectToJsonString(response.FTipoCartone)});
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
    // Any other state ignores article scans, for example a scan that arrives on the carton-type
    // step.
    if (FStatus.Current == stWaitAddCollo)
        AddCollo(barcode);
    else if (FStatus.Current == stWaitDelCollo)
        DelCollo(barcode);
}

void TLabrixECommerceSession::AddCollo(const QString &barcode)
{
    TProdottoDTO product;
    try {
        // AddProdotto throws before changing anything, so a refused scan leaves both the picking
        // and the log as they were.
        product = FPickingControl.AddProdotto(barcode, 1);
    } catch (const ETerminalError &e) {
        // The state stays as it is. The scanner goes on while the message is up, so its "Ok"
        // only redraws: setting the step again could undo an article packed meanwhile.
        DlgNotify(e.text());
        return;
    }
    // One step is logged per unit, matching the quantity 1 used here and in Riprendi's replay.
    FJournal.append({articoloDentro + barcode});
    // Taken here, with no host call: the scan is accepted as the host would accept it.
    ReportScanOutcome(ScanOutcome::Accepted);
    UltimaLettura(QStringLiteral("Articolo %1 nel cartone %2").arg(product.FCodice, QString::number(Cartoni().size())));
    // The scan that completes the last required line moves straight to the confirmation.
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
    FJournal.append({articoloFuori + barcode});
    ReportScanOutcome(ScanOutcome::Accepted);
    UltimaLettura(
        QStringLiteral("Articolo %1 tolto dal cartone %2").arg(product.FCodice, QString::number(Cartoni().size())));
    // After a removal the state goes back to adding, so each removal needs a fresh WaitDelCollo.
    SetStatus(stWaitAddCollo);
}

void TLabrixECommerceSession::DelCrt()
{
    if (IsBusy())
        return;
    DlgRequest(QStringLiteral("Rimuovere dal picking il cartone corrente?"), [this](bool yes) {
        // Checked again in the answer, because a call may have started while the question was up.
        if (IsBusy())
            return;
        if (!yes) {
            // A no only redraws the current state.
            DoStatusUpdate();
            return;
        }
        FPickingControl.DelCartone();
        // Logged as a bare letter: replay removes whichever carton is current at that point, just
        // as happens here.
        FJournal.append({cartoneTolto});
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
        // Sends the picking's barcode and a copy of every carton as packed.
        GetRestClient().Conferma(FPickingControl.Barcode(), FPickingControl.CopiaCartoni(),
                                 [this](const TLabrixECommerceConfermaResponse &response) {
                                     if (response.IsError()) {
                                         // On refusal the job stays as it was, ready for another
                                         // confirmation.
                                         SetStatus(stWaitConferma);
                                         DlgNotify(response.FMessaggio);
                                         return;
                                     }
                                     // The log is cleared only once the host has confirmed, so a
                                     // job interrupted before then can still be resumed.
                                     FJournal.clear();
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
    // In the packing states, leaving needs a yes. From the details view, Chiudi only goes back.
    // From any other state it leaves at once.
    switch (FStatus.Current) {
    case stWaitAddCollo:
    case stWaitConferma:
    case stWaitDelCollo:
        DlgRequest(QStringLiteral("Abbandonare l'operazione corrente?"), [this](bool yes) {
            if (IsBusy())
                return;
            if (yes)
                Abbandona();
            else
                DoStatusUpdate();
        });
        break;
    case stMostraDettCrt:
        SetStatus(FStatus.Precedent);
        break;
    default:
        Abbandona();
        break;
    }
}

void TLabrixECommerceSession::Abbandona()
{
    FJournal.clear();
    SetStatus(stChiuso);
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
    // A message without its own follow-up redraws the current state when closed, which puts the
    // focus back on scanning.
    DlgNotify(msg, [this] { DoStatusUpdate(); });
}

void TLabrixECommerceSession::DlgNotify(const QString &msg, std::function<void()> responseProc)
{
    // A notice's bool answer is dropped, and an empty follow-up is allowed.
    OnDlgNotify(this, msg, [responseProc = std::move(responseProc)](bool) {
        if (responseProc)
            responseProc();
    });
}

void TLabrixECommerceSession::DlgRequest(const QString &msg, TDlgResponseProc responseProc)
{
    OnDlgRequest(this, msg, std::move(responseProc));
}
