#pragma once

#include "ScreenJournal.h"
#include "TPickingControl.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TLabrixECommerceClient;

// The states of a packing job; the screen shows one frame per state.
enum TSessionStatus : quint16 {
    stChiuso = 0,          // the job is left: the screen closes
    stWaitTask = 1,        // a host call is pending: busy overlay
    stWaitPkList = 2,      // waiting for a pick-list scan
    stWaitTipoCartone = 3, // waiting for a carton-type scan
    stWaitAddCollo = 4,    // articles go into the current carton
    stWaitConferma = 5,    // everything is packed: waiting for the confirmation
    stWaitDelCollo = 6,    // articles come out of the current carton
    stMostraDettCrt = 7,   // the cartons' contents are shown
};

struct TSessionStatusRec
{
    quint16 Precedent = stChiuso;
    quint16 Current = stChiuso;
};

// What the operator answered a dialog: true for yes.
using TDlgResponseProc = std::function<void(bool yes)>;
// Asks the screen to show msg and, once the operator has closed it, to call responseProc.
using TDlgEvent = std::function<void(QObject *sender, const QString &msg, TDlgResponseProc responseProc)>;

// One packing job: the pick list, the cartons and the articles packed into them, and the
// confirmation to the host. The screen forwards scans and buttons to these operations and
// redraws on OnStatusUpdate; messages and questions go through OnDlgNotify and OnDlgRequest,
// which must be set before any operation is used.
//
// The host calls run in the background. While one is outstanding every operation is ignored
// (IsBusy): a scan or a button cannot start a second call, leave the job or change the step
// under the answer that is on its way.
class TLabrixECommerceSession final : public QObject
{
    Q_OBJECT

public:
    explicit TLabrixECommerceSession(QObject *owner);
    ~TLabrixECommerceSession() override;

    std::function<void()> OnStatusUpdate;
    TDlgEvent OnDlgNotify;
    TDlgEvent OnDlgRequest;
    // A scan was taken: what it did, for the screen's last-scan line.
    std::function<void(const QString &text)> OnUltimaLettura;

    void WaitPkList();
    void ScanPkList(const QString &barcode);
    void WaitTipoCartone();
    void ScanTipoCartone(const QString &barcode);
    void WaitAddCollo();
    void ScanCollo(const QString &barcode);
    void WaitDelCollo();
    void DelCrt();
    void MostraDettCrt();
    void Conferma();
    void Chiudi();
    void Annulla();

    // The journal's kind of work for a packing job.
    static inline const QString lavoro = QStringLiteral("ImballoECommerce");
    // What the offer to take entry up again names: the picking, its articles and cartons.
    static QString DescriviLavoro(const JournalEntry &entry);
    // Takes up a job an interrupted run left: its picking, its cartons and their articles as
    // packed then, on the step they had reached. Instead of WaitPkList.
    void Riprendi(const JournalEntry &entry);

    // A host call is outstanding.
    bool IsBusy() const;

    const TSessionStatusRec &Status() const { return FStatus; }
    const QString &ModelloProposto() const { return FModelloProposto; }
    qint32 TotColli() const { return Dettagli::TotQuantita(FPickingControl.ProdottiRichiesti()); }
    const TCartoneDTO *CartoneCorrente() const { return FPickingControl.CartoneCorrente(); }
    QString ModelloCorrente() const;
    const std::vector<std::unique_ptr<TCartoneDTO>> &Cartoni() const { return FPickingControl.Cartoni(); }
    const TPickingControl &PickingControl() const { return FPickingControl; }

private:
    void SetStatus(quint16 status);
    void DoStatusUpdate();
    void UltimaLettura(const QString &text);
    void AddCollo(const QString &barcode);
    void DelCollo(const QString &barcode);
    void WaitConferma();
    // The operator leaves the job: nothing of it is left to take up again.
    void Abbandona();
    void DlgNotify(const QString &msg);
    void DlgNotify(const QString &msg, std::function<void()> responseProc);
    void DlgRequest(const QString &msg, TDlgResponseProc responseProc);
    TLabrixECommerceClient &GetRestClient();
    // The step the job's packing has reached: a carton to open, articles to pack, the confirmation.
    quint16 StepOfPacking() const;

    TSessionStatusRec FStatus;
    TPickingControl FPickingControl;
    QString FModelloProposto;
    TLabrixECommerceClient *FRestClient = nullptr;
    // The job as a log of what the operator did to it (cartons opened and removed, articles in
    // and out), replayed onto the picking to take the job up again.
    ScreenJournal FJournal;
};
