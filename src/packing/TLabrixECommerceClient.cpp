/*
 * Builds each packing request from the caller's values and passes it to call. call posts the
 * request in the background and, when the exchange ends, stores the answer and runs the caller's
 * procedure with it. FBusy is set from the start of a call until just before the procedure runs,
 * and a call made in that time is refused with an ETerminalError. A missing answer is replaced by
 * a default one that SetError marks with the exchange's error text, so a procedure always receives
 * an object to read.
 */
#include "TLabrixECommerceClient.h"

#include "BackgroundRequest.h"
#include "Guard.h"
#include "ScanFeedback.h"
#include "TerminalError.h"

TLabrixECommerceClient::TLabrixECommerceClient(QObject *parent) : QObject(parent) {}

TLabrixECommerceClient::~TLabrixECommerceClient() = default;

template <class Answer, class Request>
void TLabrixECommerceClient::call(const TEndpoint<Request> &endpoint, std::unique_ptr<Request> request,
                                  ResponseProc<Answer> responseProc)
{
    // A second call would overtake the first: its answer would reach a step that has moved on.
    if (FBusy)
        throw ETerminalError(QStringLiteral("Attendere la risposta alla richiesta in corso"));
    FBusy = true;
    // Clearing the previous answer leaves Response() null while the call is outstanding.
    FResponse.reset();
    // The answer comes after the scan's handler has returned: its feedback goes to the scan
    // that made the call (none for a button's call).
    const QPointer<QWidget> scanEdit = CurrentScanEdit();
    PostInBackground<Answer>(
        endpoint, std::move(request), this,
        [this, scanEdit, responseProc = std::move(responseProc)](TBackgroundAnswer<Answer> outcome) {
            std::shared_ptr<Answer> response = std::move(outcome.answer);
            const bool answered = response != nullptr;
            // With no answer, a default one is made with Status "0", carrying outcome.error, or
            // "Nessuna risposta" when that text is empty.
            if (!response) {
                response = std::make_shared<Answer>();
                response->SetError(outcome.error.isEmpty() ? QStringLiteral("Nessuna risposta") : outcome.error);
            }
            FResponse = response;
            // FBusy is cleared before the procedure runs, so the procedure can start the next call
            // without being refused.
            FBusy = false;
            Guarded([&] {
                // With scanEdit as the scan in progress, an exchange that brought an answer
                // reports Accepted even when its Status is "0". Only a missing answer reports
                // Failed.
                ScanInProgress scan(scanEdit);
                ReportScanOutcome(answered ? ScanOutcome::Accepted : ScanOutcome::Failed);
                responseProc(*response);
            });
        });
}

void TLabrixECommerceClient::ScanPkList(const QString &barcode,
                                        ResponseProc<TLabrixECommerceScanPkListResponse> responseProc)
{
    auto request = std::make_unique<TLabrixECommerceScanPkListRequest>();
    request->FBarcode = barcode;
    call(TLabrixECommerceScanPkListRequest::endpoint, std::move(request), std::move(responseProc));
}

void TLabrixECommerceClient::ScanTipoCartone(const QString &barcode,
                                             ResponseProc<TLabrixECommerceScanTipoCartoneResponse> responseProc)
{
    auto request = std::make_unique<TLabrixECommerceScanTipoCartoneRequest>();
    request->FBarcode = barcode;
    call(TLabrixECommerceScanTipoCartoneRequest::endpoint, std::move(request), std::move(responseProc));
}

void TLabrixECommerceClient::Conferma(const QString &barcodePk, const QList<TCartoneDTO> &cartoni,
                                      ResponseProc<TLabrixECommerceConfermaResponse> responseProc)
{
    auto request = std::make_unique<TLabrixECommerceConfermaRequest>();
    request->FPicking.FBarcode = barcodePk;
    request->FPicking.FCartoni = cartoni; // copies: the request belongs to the task
    call(TLabrixECommerceConfermaRequest::endpoint, std::move(request), std::move(responseProc));
}
