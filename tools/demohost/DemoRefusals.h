#pragma once

#include <QString>

#include <span>

// The host's refusals in the languages its operators read. The modules refuse in Italian
// (DemoReplies::refusal); the endpoints hand each refusal to the operator in the operator's
// language (DemoEndpoints). A refusal is found by its Italian text, %1, %2... standing for what
// changes from one refusal to the next (a code, a count, or another refusal, translated in turn).
struct DemoRifiuto
{
    const char *italiano;
    const char *inglese;
};

namespace DemoRifiuti {

// Every refusal the host can give, with its English.
std::span<const DemoRifiuto> tabella();

// The message in the language (a code of the translation tables); the message as it is in
// Italian, or when the table does not know it.
QString tradotto(const QString &messaggio, int lingua);

// Whether the table knows the message, in any of its languages.
bool conosciuto(const QString &messaggio);

} // namespace DemoRifiuti
