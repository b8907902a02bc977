#pragma once

#include "PackingMessages.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Sends the three packing messages without blocking the user-interface thread: each call runs
// on the thread pool and its answer comes back to the caller's procedure on the
// user-interface thread. A failed exchange (transport, HTTP error, no answer, an answer that is
// not an object) comes back as an answer whose Status is "0" and whose Messaggio says why.
// One call at a time: a call made while another is outstanding is refused.
class TLabrixECommerceClient final : public QObject
{
    Q_OBJECT

public:
    explicit TLabrixECommerceClient(QObject *parent);
    ~TLabrixECommerceClient() override;

    template <class Answer>
    using ResponseProc = std::function<void(const Answer &response)>;

    void ScanPkList(const QString &barcode, ResponseProc<TLabrixECommerceScanPkListResponse> responseProc);
    void ScanTipoCartone(const QString &barcode, ResponseProc<TLabrixECommerceScanTipoCartoneResponse> responseProc);
    void Conferma(const QString &barcodePk, const QList<TCartoneDTO> &cartoni,
                  ResponseProc<TLabrixECommerceConfermaResponse> responseProc);

    // A call is outstanding: its answer has not been handed to its procedure yet.
    bool IsBusy() const { return FBusy; }
    // The last answer handed over; none before the first.
    const TLabrixECommerceResponse *Response() const { return FResponse.get(); }

private:
    template <class Answer, class Request>
    void call(const TEndpoint<Request> &endpoint, std::unique_ptr<Request> request, ResponseProc<Answer> responseProc);

    bool FBusy = false;
    std::shared_ptr<TLabrixECommerceResponse> FResponse;
};
