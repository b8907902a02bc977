/*
 * Answers the host's package check and pallet check from the colli and pallet tables, with every
 * query limited to the request's company, and keeps each pallet check's verdict in
 * controlli_pallet. migrate adds goods-in document and consignee columns to each package and fills
 * them by code prefix; controlloCollo then reads them back. A pallet check takes three calls.
 * controlloPallet turns the scanned barcode into the pallet's code and count, and
 * controlloPalletCollo accepts a package only if it is on that code. controlloPalletColloFine
 * counts the distinct packages read against the pallet's count and stores the verdict.
 */
#include "DemoChecks.h"

#include "DemoEndpoints.h"
#include "DemoReplies.h"
#include "DemoSchema.h"
#include "DemoWarehouse.h"
#include "Sqlite.h"

#include <QSet>

using namespace DemoReplies;

namespace {

// Created with IF NOT EXISTS, so a repeated step 0 leaves the table as it is;
// controlloPalletColloFine adds one row per finished check, refused ones included.
const char schema1[] = R"sql(
CREATE TABLE IF NOT EXISTS controlli_pallet (               -- every pallet check's verdict, who and when
  id        INTEGER PRIMARY KEY,
  quando    TEXT NOT NULL,
  operatore INTEGER NOT NULL REFERENCES operatori(id),
  ditta     TEXT NOT NULL,
  pallet    TEXT NOT NULL,
  letti     INTEGER NOT NULL,                 -- packages read that are on the pallet
  attesi    INTEGER NOT NULL,                 -- packages the host counts on the pallet
  esito     TEXT NOT NULL
);
)sql";

struct Documento
{
    const char *prefisso; // the packages whose code begins with it
    const char *data;
    const char *numero;
    const char *destinatario;
    const char *ragioneSociale;
};
// Each prefix ends in '-', so 'C1001-' matches a code such as 'C1001-7' but not 'C10017'; a
// package that matches no prefix keeps the empty column defaults.
constexpr Documento documenti[] = {
    {"C1001-", "15/09/2025", "DDT 2025/0412", "NEG042", "Calzature Centro S.r.l."},
    {"C1004-", "02/10/2025", "DDT 2025/0468", "NEG107", "Pelletteria Duomo S.n.c."},
    {"C2001-", "20/09/2025", "BOLLA 88", "VER001", "Verdi Abbigliamento S.p.A."},
};

// The same key may occur under several values of the first field, as ButtonChiudi does under 12,
// 16 and 17; each one is a separate entry.
constexpr DemoTesto testiInglesi[] = {
    {12, "ButtonLabrix", "1 - Labrix"},
    {12, "ButtonLbxAlb", "2 - Labrix Albaran"},
    {12, "ButtonLabrixLista", "3 - Labrix list"},
    {12, "ButtonLabrixECommmerce", "4 - Labrix e-Commerce"},
    {12, "ButtonVerPallet", "5 - Check pallet"},
    {12, "ButtonVerColli", "6 - Check package"},
    {12, "ButtonChiudi", "7 - Close"},
    {16, "ButtonChiudi", "Close"},
    {16, "ControlloPalletPalletForm.LabelTitolo", "Scan a pallet to check"},
    {16, "ControlloPalletColliForm.LabelTitolo", "Scan a package on the pallet"},
    {16, "ControlloPalletColliForm.ButtonFine", "Done"},
    {16, "#MSG001", "Change pallet?"},
    {16, "#MSG002", "Package already scanned"},
    {16, "#MSG003", "Owner"},
    {16, "#MSG004", "Pallet"},
    {17, "ButtonChiudi", "Close"},
    {17, "ControlloColliColloForm.LabelTitolo", "Scan a package to check"},
    {17, "#MSG001", "Owner"},
    {17, "#MSG002", "Pallet"},
    {17, "#MSG003", "Location"},
    {17, "#MSG004", "Goods-in date"},
    {17, "#MSG005", "Goods-in doc."},
    {17, "#MSG006", "Product"},
    {17, "#MSG007", "Consignee"},
};

} // namespace

void DemoChecks::migrate(SqliteDatabase &db, int step)
{
    if (step != 0)
        return;
    // The columns must exist before the UPDATE below names them. The goods-in module's step also
    // adds data_doc_in and num_doc_in, and AddColumnIfMissing lets that step run before or after
    // this one.
    AddColumnIfMissing(db, "colli", "data_doc_in", "TEXT NOT NULL DEFAULT ''");
    AddColumnIfMissing(db, "colli", "num_doc_in", "TEXT NOT NULL DEFAULT ''");
    AddColumnIfMissing(db, "colli", "destinatario", "TEXT NOT NULL DEFAULT ''");
    AddColumnIfMissing(db, "colli", "destinatario_ragsoc", "TEXT NOT NULL DEFAULT ''");
    db.exec(schema1);
    // Every run overwrites the four columns of each matching package; ?5 is bound once and used
    // both for the length and for the comparison.
    for (const Documento &d : documenti)
        SqliteStatement(db,
                        "UPDATE colli SET data_doc_in = ?1, num_doc_in = ?2, destinatario = ?3,"
                        " destinatario_ragsoc = ?4 WHERE substr(codice, 1, length(?5)) = ?5",
                        d.data, d.numero, d.destinatario, d.ragioneSociale, d.prefisso)
            .run();
    AddEnglishTexts(db, testiInglesi);
}

void DemoChecks::addEndpoints(DemoEndpoints &endpoints)
{
    endpoints.add(*this, &DemoChecks::controlloCollo);
    endpoints.add(*this, &DemoChecks::controlloPallet);
    endpoints.add(*this, &DemoChecks::controlloPalletCollo);
    endpoints.add(*this, &DemoChecks::controlloPalletColloFine);
}

// The LEFT JOIN keeps a package whose pallet names no pallet row, and IFNULL then gives an empty
// pallet and location, which selects the 'no pallet' message below.
TControlloColliResponse DemoChecks::controlloCollo(const TControlloColliRequest &request)
{
    using Answer = TControlloColliResponse;
    const QString codice = request.FCollo.trimmed();
    SqliteStatement collo(FWarehouse.db(),
                          "SELECT c.depositante, IFNULL(p.segnapallet, ''), IFNULL(p.posizione, ''), c.data_doc_in,"
                          " c.num_doc_in, c.prodotto, c.destinatario, c.destinatario_ragsoc"
                          " FROM colli c LEFT JOIN pallet p ON p.codice = c.pallet"
                          " WHERE c.ditta = ?1 AND c.codice = ?2",
                          request.FDitta, codice);
    if (!collo.next())
        return refusal<Answer>(QStringLiteral("Collo %1 sconosciuto").arg(codice));
    Answer answer;
    answer.FStatus = accettato;
    answer.FDepositante = collo.text(0);
    answer.FPallet = collo.text(1);
    answer.FUbicazione = collo.text(2);
    answer.FDataDocIn = collo.text(3);
    answer.FNumDocIn = collo.text(4);
    answer.FProdottoCollo = collo.text(5);
    answer.FDestinatario = collo.text(6);
    answer.FDestinatarioRagSoc = collo.text(7);
    answer.FMessaggio = answer.FPallet.isEmpty()
                            ? QStringLiteral("Collo %1 su nessun pallet").arg(codice)
                            : QStringLiteral("Collo %1 sul pallet %2 in %3")
                                  .arg(codice, answer.FPallet, nomePosizione(answer.FUbicazione));
    return answer;
}

// The pallet is found by its scanned barcode and answered with its internal code in FPallet. The
// later calls match request.FPallet against pallet.codice and colli.pallet, so they need this
// code, not the barcode.
TControlloPalletPalletResponse DemoChecks::controlloPallet(const TControlloPalletPalletRequest &request)
{
    using Answer = TControlloPalletPalletResponse;
    SqliteStatement pallet(FWarehouse.db(),
                           "SELECT codice, segnapallet, depositante, posizione, colli_presenti FROM pallet"
                           " WHERE ditta = ?1 AND segnapallet = ?2",
                           request.FDitta, request.FPallet.trimmed());
    if (!pallet.next())
        return refusal<Answer>(QStringLiteral("Pallet sconosciuto"));
    Answer answer;
    answer.FStatus = accettato;
    answer.FPallet = pallet.text(0);
    answer.FBarcodePallet = pallet.text(1);
    answer.FDepositante = pallet.text(2);
    answer.FPosizione = pallet.text(3);
    answer.FTotaleColliPallet = qint32(pallet.integer(4));
    return answer;
}

TControlloPalletColloResponse DemoChecks::controlloPalletCollo(const TControlloPalletColloRequest &request)
{
    using Answer = TControlloPalletColloResponse;
    const QString codice = request.FCollo.trimmed();
    SqliteStatement collo(FWarehouse.db(),
                          "SELECT c.pallet, IFNULL(p.segnapallet, ''), IFNULL(p.depositante, ''),"
                          " IFNULL(p.posizione, '') FROM colli c LEFT JOIN pallet p ON p.codice = c.pallet"
                          " WHERE c.ditta = ?1 AND c.codice = ?2",
                          request.FDitta, codice);
    if (!collo.next())
        return refusal<Answer>(QStringLiteral("Collo %1 sconosciuto").arg(codice));
    // This is an exact comparison with the code from controlloPallet. A package on another pallet
    // is refused with that pallet's barcode; one with no pallet row gets the 'no pallet' text.
    if (collo.text(0) != request.FPallet)
        return refusal<Answer>(collo.text(1).isEmpty()
                                   ? QStringLiteral("Collo %1 su nessun pallet").arg(codice)
                                   : QStringLiteral("Collo %1 del pallet %2").arg(codice, collo.text(1)));
    Answer answer;
    answer.FStatus = accettato;
    answer.FPallet = collo.text(0);
    answer.FBarcodePallet = collo.text(1);
    answer.FDepositante = collo.text(2);
    answer.FPosizione = collo.text(3);
    return answer;
}

TResponse DemoChecks::controlloPalletColloFine(const TControlloPalletColloFineRequest &request)
{
    SqliteStatement pallet(FWarehouse.db(),
                           "SELECT segnapallet, colli_presenti FROM pallet WHERE ditta = ?1 AND codice = ?2",
                           request.FDitta, request.FPallet);
    if (!pallet.next())
        return refusal<TResponse>(QStringLiteral("Pallet sconosciuto"));
    const QString segnapallet = pallet.text(0);
    const qint64 attesi = pallet.integer(1);

    // Only packages that are on the pallet count, each once, whatever the terminal sent.
    QSet<QString> letti;
    // Each code is trimmed for both the query and the set, so a repeated code counts once, and a
    // code that is unknown or on another pallet is dropped without a message. Example: attesi 5
    // and codes A, 'A ', ' B' and X, with X elsewhere, give letti {A, B} of size 2.
    for (const QString &codice : request.FColli) {
        SqliteStatement collo(FWarehouse.db(), "SELECT 1 FROM colli WHERE ditta = ?1 AND codice = ?2 AND pallet = ?3",
                              request.FDitta, codice.trimmed(), request.FPallet);
        if (collo.next())
            letti.insert(codice.trimmed());
    }
    // Continuing the example, mancanti is 3 and the answer is a refusal asking whether to end the
    // check; as many distinct packages as expected, or more, give mancanti <= 0 and acceptance.
    const qint64 mancanti = attesi - letti.size();
    TResponse answer;
    if (mancanti <= 0) {
        answer = TResponse(accettato, QStringLiteral("Pallet %1 verificato: %2 colli su %3")
                                          .arg(segnapallet)
                                          .arg(letti.size())
                                          .arg(attesi));
    } else {
        answer = TResponse(rifiutato, QStringLiteral("Pallet %1: letti %2 colli su %3, ne mancano %4. Terminare il controllo?")
                                          .arg(segnapallet)
                                          .arg(letti.size())
                                          .arg(attesi)
                                          .arg(mancanti));
    }
    // The row is written for both verdicts. It holds letti as the distinct count and the message
    // as built here, before the endpoint layer translates a refusal for the operator.
    SqliteStatement(FWarehouse.db(),
                    "INSERT INTO controlli_pallet (quando, operatore, ditta, pallet, letti, attesi, esito)"
                    " VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), ?1, ?2, ?3, ?4, ?5, ?6)",
                    request.FUtenteId, request.FDitta, request.FPallet, letti.size(), attesi, answer.FMessaggio)
        .run();
    return answer;
}
