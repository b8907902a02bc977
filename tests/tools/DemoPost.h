#pragma once

#include "DemoEndpoints.h"
#include "DemoRefusals.h"
#include "Json.h"

#include <QString>

#include <concepts>
#include <memory>
#include <stdexcept>

// What the demo host answers request posted to path, read as the terminal reads it. It goes
// through the endpoints, as over HTTP, so what they check before any handler sees a request
// (the operator and company of a stamped request) applies. A reply that is not an Answer
// raises, with the reply's text, and fails the test; so does a refusal the host cannot give in
// English (every refusal has its line in DemoRefusals.cpp).
template <class Answer, class Request>
Answer PostToDemo(DemoEndpoints &endpoints, const QString &path, const Request &request)
{
    const DemoReply reply = endpoints.post(path, ObjectToJsonString(request).toUtf8());
    const std::unique_ptr<Answer> answer = JsonToObject<Answer>(QString::fromUtf8(reply.body));
    if (!answer)
        throw std::runtime_error(reply.body.toStdString());
    if constexpr (std::derived_from<Answer, TResponse>) {
        if (!answer->isSuccess() && !answer->FMessaggio.isEmpty() && !DemoRifiuti::conosciuto(answer->FMessaggio))
            throw std::runtime_error("refusal without an English text: " + answer->FMessaggio.toStdString());
    }
    return *answer;
}
