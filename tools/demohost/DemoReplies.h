#pragma once

#include <QString>

// How the demo host answers: "1" takes the request, "0" refuses it with an Italian Messaggio (the
// endpoints give it to the operator in the operator's language: every refusal has its line in
// DemoRefusals.cpp).
namespace DemoReplies {

inline const QString rifiutato = QStringLiteral("0");
inline const QString accettato = QStringLiteral("1");

// A refused request: Status "0" and why, every other member empty.
template <class Answer>
Answer refusal(const QString &messaggio)
{
    Answer answer;
    answer.FStatus = rifiutato;
    answer.FMessaggio = messaggio;
    return answer;
}

// A position as messages name it: a pallet just received has none yet.
inline QString nomePosizione(const QString &codice)
{
    return codice.isEmpty() ? QStringLiteral("nessuna posizione") : codice;
}

} // namespace DemoReplies
