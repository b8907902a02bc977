/*
 * Sends the camera scanner's codes to the host as print requests, one at a time, and turns each
 * answer into an outcome. enqueue starts a request only when the queue was idle. Every answer then
 * reaches answered, which reports the item and either calls sendNext again or signals idle, so the
 * two alternate while codes remain. The pick list is shared with the opener and updated in place
 * after each successful print.
 */
#include "TPrintQueue.h"

#include "Localisation.h"
#include "ScanExchange.h"
#include "Situations.h"

TPrintQueue::TPrintQueue(TLabrixModo modo, const TLabrixMorvelWayPrintInfo &printInfo,
                         std::shared_ptr<TLabrixListaUscita> lista, bool listaFlag, QObject *parent)
    : QObject(parent), FModo(modo), FListaUscitaDati(std::move(lista)), FListaUscitaFlag(listaFlag)
{
    FMorvelWayPrintInfo.Assign(printInfo);
    // A null list becomes an empty one, so sendNext and answered can dereference it without
    // checks.
    if (!FListaUscitaDati)
        FListaUscitaDati = std::make_shared<TLabrixListaUscita>();
}

void TPrintQueue::enqueue(int id, const QString &code)
{
    // Taken before the push: busyChanged(true) goes out only on the move from idle to busy, and a
    // second request is never started while one is pending.
    const bool wasBusy = busy();
    FQueue.push_back(Item{id, code});
    if (wasBusy)
        return; // the answer in flight sends it
    emit busyChanged(true);
    sendNext();
}

void TPrintQueue::sendNext()
{
    // Needs a non-empty queue: enqueue calls it just after a push, and answered only when the
    // queue is not empty.
    const Item item = FQueue.front();
    FQueue.pop_front();
    auto request = std::make_unique<TLabrixStampaRequest>();
    request->FModo = LabrixModoText(FModo);
    // Printed as read: the scanner's codes never carry the keyed scanner's prefix.
    request->FBarcode = item.code;
    request->FMorvelWayPrintInfo.Assign(FMorvelWayPrintInfo);
    if (FListaUscitaFlag) {
        request->FControlloListaUscita = true;
        request->FListaUscita.Assign(FListaUscitaDati.get());
    }
    // Set before posting, so busy() and pendingCodes() still count this code once it has left the
    // queue.
    FInFlight = true;
    FInFlightCode = item.code;
    PostInBackground<TLabrixStampaResponse>(
        TLabrixStampaRequest::endpoint, std::move(request), this,
        [this, id = item.id](TBackgroundAnswer<TLabrixStampaResponse> answer) { answered(id, answer); });
}

void TPrintQueue::answered(int id, const TBackgroundAnswer<TLabrixStampaResponse> &answer)
{
    const TPrintOutcome outcome = StampaOutcome(answer);
    // printed means a parsed response with Status 1, so answer.answer is non-null here; an answer
    // without a list empties the shared one.
    if (outcome.printed && FListaUscitaFlag)
        FListaUscitaDati->Assign(answer.answer->FListaUscita ? &*answer.answer->FListaUscita : nullptr);
    // Still in flight while the item is reported, so a code queued meanwhile waits its turn.
    emit itemDone(id, outcome);
    FInFlight = false;
    FInFlightCode.clear();
    if (!FQueue.empty())
        sendNext();
    else
        emit busyChanged(false);
}

// Example: with "A" printing and "B", "C" waiting, the result is A, B, C.
QStringList TPrintQueue::pendingCodes() const
{
    QStringList codes;
    if (FInFlight)
        codes.append(FInFlightCode);
    for (const Item &item : FQueue)
        codes.append(item.code);
    return codes;
}

TPrintOutcome StampaOutcome(const TBackgroundAnswer<TLabrixStampaResponse> &answer)
{
    // Checked in order: transport error, no answer, unreadable Status, then its value; only the
    // first two mark the item as unanswered.
    if (!answer.error.isEmpty())
        return {false, answer.error, false};
    if (!answer.answer)
        return {false, NoAnswerText(), false};
    const TLabrixStampaResponse &response = *answer.answer;
    bool isNumber = false;
    const int status = response.FStatus.toInt(&isNumber);
    if (!isNumber)
        return {false, QStringLiteral("Stato della risposta non valido: \"%1\"").arg(response.FStatus)};
    if (status == 0)
        return {false, response.FMessaggio};
    if (status != 1)
        return {false, NessunaStampaText(response.FMessaggio), true, true};
    if (!response.FInfo)
        return {true, QString()};
    const TLabrixInfo &info = *response.FInfo;
    // One arg() for all four: a shipment text holding "%2" stays as it is.
    return {true, QStringLiteral("Sped: %1 - Etic: %2 - Stmp: %3 - Da stmp: %4")
                      .arg(info.FSpedizione, QString::number(info.FEtichetteTotali),
                           QString::number(info.FEtichetteStampate), QString::number(info.FEtichetteDaStampare))};
}

QString NessunaStampaText(const QString &messaggio)
{
    const QString text = TranslateText(Situazioni::Labrix, 51, QStringLiteral("Nessuna etichetta stampata"));
    // Example: a host message "X" gives the translated text, then ": ", then X; an empty message
    // leaves the text alone.
    return messaggio.isEmpty() ? text : text + QStringLiteral(": ") + messaggio;
}

QString PrintQueueBusyText()
{
    return QStringLiteral("Ci sono ancora dei barcode in attesa di essere stampati:\r\nattendere la fine del processo");
}

QString UnprintedCodesText(const QStringList &codes)
{
    return QStringLiteral("Codici letti dalla fotocamera senza stampa confermata, da leggere di nuovo: %1")
        .arg(codes.join(QStringLiteral(", ")));
}
