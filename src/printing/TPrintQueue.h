#pragma once

#include "BackgroundRequest.h"
#include "PrintingMessages.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

// What became of one queued print.
struct TPrintOutcome
{
    bool printed = false;
    QString detail; // the shipment's label counts when printed, why not otherwise
    bool answered = true; // false when the host could not be reached or gave no answer
    bool nothingDone = false; // answered neither printed nor refused: nothing was printed
};

// The camera scanner's prints: codes are queued as they are read and sent to the host
// (TLabrixStampaRequest) in order, one request at a time, each in the background. The queue and the "request in
// flight" flag belong to this object's (the user-interface) thread, and each answer sends the
// next code, so no code can be left behind and the queue is never shared with another thread.
// Items are known by the caller's id. A failure marks its item and the queue goes on.
class TPrintQueue final : public QObject
{
    Q_OBJECT

public:
    // lista is the opener's pick list: it travels with every print when listaFlag is set and is
    // replaced by the host's version after each successful one.
    TPrintQueue(TLabrixModo modo, const TLabrixMorvelWayPrintInfo &printInfo,
                std::shared_ptr<TLabrixListaUscita> lista, bool listaFlag, QObject *parent = nullptr);

    void enqueue(int id, const QString &code);
    // Codes wait or one is printing.
    bool busy() const { return FInFlight || !FQueue.empty(); }
    // The code printing now, if any, then the codes waiting, in order: none has a print
    // confirmed yet.
    QStringList pendingCodes() const;

signals:
    void busyChanged(bool busy);
    void itemDone(int id, const TPrintOutcome &outcome);

private:
    struct Item
    {
        int id;
        QString code;
    };
    void sendNext();
    void answered(int id, const TBackgroundAnswer<TLabrixStampaResponse> &answer);

    const TLabrixModo FModo;
    TLabrixMorvelWayPrintInfo FMorvelWayPrintInfo;
    std::shared_ptr<TLabrixListaUscita> FListaUscitaDati;
    const bool FListaUscitaFlag;
    std::deque<Item> FQueue;
    bool FInFlight = false;
    QString FInFlightCode;
};

// The print's outcome as the scanner's list shows it: Status 1 printed, 0 refused, any other
// integer printed nothing.
TPrintOutcome StampaOutcome(const TBackgroundAnswer<TLabrixStampaResponse> &answer);

// What the operator reads of a code the host neither printed nor refused, with the host's
// message when it sent one.
QString NessunaStampaText(const QString &messaggio);

// Why the scanner cannot close or clear its list now.
QString PrintQueueBusyText();
// The terminal's output line naming the codes read whose print was not confirmed when the
// scanner went with the application.
QString UnprintedCodesText(const QStringList &codes);
