#pragma once

#include "Json.h"
#include "Messages.h"
#include "RequestChannel.h"
#include "ScanFeedback.h"

#include <QString>

#include <functional>
#include <memory>

class QLineEdit;
class QWidget;

// One scan's exchange with the host: sends the step's request and reads the step's answer.
// No answer object (nothing sent for want of a company, an empty or `null` body) gives null;
// transport failures and answers that are not an object raise. Either is the scan's failure
// (ScanFeedback.h); an answer counts as taken unless the step then shows a refusal.
template <class Answer, class Request>
std::unique_ptr<Answer> PostScan(const QString &path, Request &request)
{
    std::unique_ptr<Answer> answer;
    try {
        answer = SendAndRead<Answer>(path, request);
    } catch (...) {
        ReportScanOutcome(ScanOutcome::Failed);
        throw;
    }
    ReportScanOutcome(answer ? ScanOutcome::Accepted : ScanOutcome::Failed);
    return answer;
}

// The same, to an endpoint of the request's class.
template <class Answer, class Request>
std::unique_ptr<Answer> PostScan(const TEndpoint<Request> &endpoint, Request &request)
{
    return PostScan<Answer>(endpoint.path(), request);
}

// How a step shows the operator why a scan was not taken (by default ShowInfoMessage).
using ShowRefusal = std::function<void(QWidget *owner, const QString &text)>;

// True when the host took the scan ("1"). Otherwise the edit is cleared for the next scan and
// the reason shown in a dialog owned by frame: the host's Messaggio or, when no answer came,
// a text of the terminal's own. Nothing is stored either way: the caller stores on true.
bool ScanAccepted(const TResponse *answer, QLineEdit *edit, QWidget *frame, const ShowRefusal &show = {});

// What the operator reads when a scan got no answer object.
QString NoAnswerText();
