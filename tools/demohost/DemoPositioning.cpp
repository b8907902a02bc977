/*
 * Answers the two steps of moving a pallet. inputPallet finds a pallet by the request's company
 * and trimmed label and returns its code, position and carton counts. inputPosiz takes that code,
 * the position the operator saw and a target position, and reads the pallet and the target inside
 * one transaction. It refuses an unknown pallet or position, a pallet moved elsewhere since, or a
 * full position; otherwise it updates the pallet and appends a movimenti row before committing. A
 * target equal to the current position is accepted without writing.
 */
#include "DemoPositioning.h"

#include "DemoEndpoints.h"
#include "DemoReplies.h"
#include "DemoWarehouse.h"
#include "Sqlite.h"

using namespace DemoReplies;

void DemoPositioning::addEndpoints(DemoEndpoints &endpoints)
{
    // The code that inputPallet returns is the key that inputPosiz later uses to look the pallet
    // up, instead of the label.
    endpoints.add(*this, &DemoPositioning::inputPallet);
    endpoints.add(*this, &DemoPositioning::inputPosiz);
}

TPosizPalletPalletResponse DemoPositioning::inputPallet(const TPosizPalletPalletRequest &request)
{
    // The label is trimmed before matching, so a scan with surrounding blanks still finds the
    // pallet; the company limits the match to that company's pallets.
    SqliteStatement pallet(FWarehouse.db(),
                           "SELECT codice, segnapallet, depositante, posizione, colli_presenti, colli_appartati"
                           " FROM pallet WHERE ditta = ?1 AND segnapallet = ?2",
                           request.FDitta, request.FSegnaPallet.trimmed());
    if (!pallet.next())
        return refusal<TPosizPalletPalletResponse>(QStringLiteral("Pallet sconosciuto"));
    TPosizPalletPalletResponse answer;
    answer.FStatus = accettato;
    answer.FCodice = pallet.text(0);
    answer.FSegnaPallet = pallet.text(1);
    answer.FDepositante = pallet.text(2);
    answer.FPosizione = pallet.text(3);
    answer.FColliPresenti = qint32(pallet.integer(4));
    answer.FColliAppartati = qint32(pallet.integer(5));
    // Only the message passes the position through nomePosizione; FPosizione keeps the raw stored
    // value, which the terminal sends back as the position it saw.
    answer.FMessaggio = QStringLiteral("Pallet %1 in %2")
                            .arg(answer.FSegnaPallet,
                                 nomePosizione(answer.FPosizione));
    return answer;
}

TPosizPalletPosizResponse DemoPositioning::inputPosiz(const TPosizPalletPosizRequest &request)
{
    using Answer = TPosizPalletPosizResponse;

    SqliteTransaction transaction(FWarehouse.db());
    SqliteStatement pallet(FWarehouse.db(), "SELECT segnapallet, posizione FROM pallet WHERE ditta = ?1 AND codice = ?2",
                           request.FDitta, request.FCodice);
    if (!pallet.next())
        return refusal<Answer>(QStringLiteral("Pallet sconosciuto"));
    const QString segnapallet = pallet.text(0);
    const QString attuale = pallet.text(1);
    SqliteStatement posizione(FWarehouse.db(), "SELECT codice, capienza FROM posizioni WHERE codice = ?1",
                              request.FPosiz.trimmed());
    if (!posizione.next())
        return refusal<Answer>(QStringLiteral("Posizione sconosciuta"));
    // From here on the position code as stored is used, not the request text, for the comparison,
    // the update, the move row and the answer.
    const QString nuova = posizione.text(0);

    QString messaggio;
    if (nuova == attuale) {
        // Already there: the answer to an earlier request got lost and the terminal asks again.
        messaggio = QStringLiteral("Pallet %1 già in %2").arg(segnapallet, nuova);
    } else {
        // The request carries the position the operator saw: another terminal may have moved
        // the pallet since, and a move from the wrong place would make the stock records lie.
        if (request.FPosizione != attuale)
            return refusal<Answer>(QStringLiteral("Pallet %1 spostato nel frattempo in %2: rileggere il pallet")
                                       .arg(segnapallet, nomePosizione(attuale)));
        // A capacity of zero or less means no limit. Otherwise the position is full when it
        // already holds capienza pallets: with capacity 2 and 2 pallets there, the move is
        // refused.
        if (const qint64 capienza = posizione.integer(1); capienza > 0) {
            SqliteStatement occupati(FWarehouse.db(), "SELECT COUNT(*) FROM pallet WHERE posizione = ?1", nuova);
            occupati.next();
            if (occupati.integer(0) >= capienza)
                return refusal<Answer>(QStringLiteral("Posizione %1 occupata").arg(nuova));
        }
        // The pallet update and the move row with its from and to positions are written in the
        // same transaction, so the move log and the pallet table change together.
        SqliteStatement(FWarehouse.db(), "UPDATE pallet SET posizione = ?1 WHERE codice = ?2", nuova, request.FCodice).run();
        SqliteStatement(FWarehouse.db(),
                        "INSERT INTO movimenti (quando, operatore, ditta, pallet, da, a)"
                        " VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), ?1, ?2, ?3, ?4, ?5)",
                        request.FUtenteId, request.FDitta, request.FCodice, attuale, nuova)
            .run();
        transaction.commit();
        messaggio = QStringLiteral("Pallet %1 da %2 a %3").arg(segnapallet, nomePosizione(attuale), nuova);
    }
    Answer answer;
    answer.FStatus = accettato;
    answer.FPosizione = nuova;
    answer.FMessaggio = messaggio;
    return answer;
}
