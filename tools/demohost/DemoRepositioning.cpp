/*
 * Serves package repositioning on top of the core pallet and colli tables. The terminal first
 * calls inputPallet with a pallet label and gets back the pallet's codice. It then sends that
 * codice with each package scan to inputCollo. inputCollo checks depositor and lot, then moves the
 * package in one transaction: it adjusts both pallets' colli_presenti and logs the move in
 * movimenti_colli. The migration step adds the lot columns to the core tables, creates the log
 * table and seeds the demo packages and English screen texts.
 */
#include "DemoRepositioning.h"

#include "DemoEndpoints.h"
#include "DemoReplies.h"
#include "DemoSchema.h"
#include "DemoWarehouse.h"
#include "Sqlite.h"

using namespace DemoReplies;

namespace {

// IF NOT EXISTS lets the step run on a database that already has the table. "a" holds the target
// pallet's codice.
const char schema1[] = R"sql(
CREATE TABLE IF NOT EXISTS movimenti_colli (                -- every package move, who and when
  id        INTEGER PRIMARY KEY,
  quando    TEXT NOT NULL,
  operatore INTEGER NOT NULL REFERENCES operatori(id),
  ditta     TEXT NOT NULL,
  collo     TEXT NOT NULL,
  da        TEXT NOT NULL,                    -- pallet(codice); empty: from no pallet
  a         TEXT NOT NULL
);
)sql";

// English for the repositioning sub-menu (situation 4) and its screens (situation 11).
constexpr DemoTesto testiInglesi[] = {
    {4, "ButtonSceltaPosColli", "1 - Move packages"},
    {4, "ButtonSceltaPkColli", "2 - Picking list"},
    {4, "ButtonSceltaPosCartoni", "3 - Move cartons"},
    {4, "Button4Chiudi", "4 - Close"},
    {11, "ButtonChiudi", "Close"},
    {11, "RiposizColliPalletForm.LabelTitolo", "Scan the pallet the packages go onto"},
    {11, "RiposizColliPalletForm.ButtonModAssistitio", "Assisted mode"},
    {11, "RiposizColliColliForm.LabelTitolo", "Scan a package to move"},
    {11, "RiposizColliColliForm.ButtonModAssistitio", "Assisted mode"},
    {11, "#MSG001", "Change pallet?"},
    {11, "#MSG002", "Package already scanned"},
    {11, "#MSG003", "Owner"},
    {11, "#MSG004", "Pallet"},
};

// INSERT OR IGNORE leaves rows with an existing key untouched, so seeding twice changes nothing.
// The packages are placed on pallets 100001 and 100004, and BETA SPA's on 200001.
void seed(SqliteDatabase &db)
{
    // An empty pallet that takes only packages with a lot.
    SqliteStatement(db,
                    "INSERT OR IGNORE INTO pallet (codice, ditta, segnapallet, depositante, posizione, colli_presenti,"
                    " colli_appartati, lotto_obbligatorio) VALUES ('100005', 'ALFA SRL', 'P1005', 'ROSSI', 'TERRA', 0,"
                    " 0, 1)")
        .run();
    // P1001 holds its 12 packages, the first six with a lot; P1004 its 6.
    for (int i = 1; i <= 12; ++i) {
        // C1001-01 to C1001-12. Odd numbers are SCARPE UOMO 42 and even numbers SCARPE DONNA 38.
        // Only 01 to 06 carry lot L2025-07, so 07 to 12 are refused by pallet P1005, which
        // requires a lot.
        const QByteArray codice = QByteArray("C1001-") + QByteArray::number(i).rightJustified(2, '0');
        SqliteStatement(db,
                        "INSERT OR IGNORE INTO colli (ditta, codice, depositante, pallet, prodotto, lotto)"
                        " VALUES ('ALFA SRL', ?1, 'ROSSI', '100001', ?2, ?3)",
                        QString::fromLatin1(codice), i % 2 ? QStringLiteral("SCARPE UOMO 42") : QStringLiteral("SCARPE DONNA 38"),
                        i <= 6 ? QStringLiteral("L2025-07") : QString())
            .run();
    }
    // The "0" is part of the text, which works because i stays below 10: C1004-01 to C1004-06.
    for (int i = 1; i <= 6; ++i)
        SqliteStatement(db,
                        "INSERT OR IGNORE INTO colli (ditta, codice, depositante, pallet, prodotto, lotto)"
                        " VALUES ('ALFA SRL', ?1, 'BIANCHI', '100004', 'BORSE PELLE', 'L2025-09')",
                        QStringLiteral("C1004-0%1").arg(i))
            .run();
    // A package of another company and depositor, with an empty lot.
    SqliteStatement(db, "INSERT OR IGNORE INTO colli (ditta, codice, depositante, pallet, prodotto, lotto)"
                        " VALUES ('BETA SPA', 'C2001-01', 'VERDI', '200001', 'CAMICIE', '')")
        .run();
    AddEnglishTexts(db, testiInglesi);
}

} // namespace

// Step 0 is the only step, matching schemaVersion 1. The columns must exist before seed writes
// lotto_obbligatorio and lotto. AddColumnIfMissing lets another module have added them first.
void DemoRepositioning::migrate(SqliteDatabase &db, int step)
{
    if (step == 0) {
        AddColumnIfMissing(db, "pallet", "lotto_obbligatorio", "INTEGER NOT NULL DEFAULT 0");
        AddColumnIfMissing(db, "colli", "lotto", "TEXT NOT NULL DEFAULT ''");
        db.exec(schema1);
        seed(db);
    }
}

void DemoRepositioning::addEndpoints(DemoEndpoints &endpoints)
{
    endpoints.add(*this, &DemoRepositioning::inputPallet);
    endpoints.add(*this, &DemoRepositioning::inputCollo);
}

TRiposizColliPalletResponse DemoRepositioning::inputPallet(const TRiposizColliPalletRequest &request)
{
    using Answer = TRiposizColliPalletResponse;
    // Matches on company and scanned label. segnapallet is declared COLLATE NOCASE, so letter case
    // does not matter. The answer's message reads, for example, "Pallet P1001 con 12 colli".
    SqliteStatement pallet(FWarehouse.db(),
                           "SELECT codice, segnapallet, depositante, posizione, lotto_obbligatorio, colli_presenti"
                           " FROM pallet WHERE ditta = ?1 AND segnapallet = ?2",
                           request.FDitta, request.FSegnaPallet.trimmed());
    if (!pallet.next())
        return refusal<Answer>(QStringLiteral("Pallet sconosciuto"));
    Answer answer;
    answer.FStatus = accettato;
    answer.FCodice = pallet.text(0);
    answer.FSegnaPallet = pallet.text(1);
    answer.FDepositante = pallet.text(2);
    answer.FPosizione = pallet.text(3);
    answer.FLottoObbligatorio = pallet.integer(4) != 0;
    answer.FMessaggio = QStringLiteral("Pallet %1 con %2 colli").arg(answer.FSegnaPallet).arg(pallet.integer(5));
    return answer;
}

TRiposizColliColliResponse DemoRepositioning::inputCollo(const TRiposizColliColliRequest &request)
{
    using Answer = TRiposizColliColliResponse;

    // Every refusal returns before any write. All four writes below are committed together at the
    // end.
    SqliteTransaction transaction(FWarehouse.db());
    // Looks the pallet up by the codice that inputPallet returned, not by its label.
    SqliteStatement pallet(FWarehouse.db(),
                           "SELECT segnapallet, depositante, posizione, lotto_obbligatorio FROM pallet"
                           " WHERE ditta = ?1 AND codice = ?2",
                           request.FDitta, request.FCodicePallet);
    if (!pallet.next())
        return refusal<Answer>(QStringLiteral("Pallet sconosciuto"));
    const QString segnapallet = pallet.text(0);
    const QString depositantePallet = pallet.text(1);
    // The host decides from its own data, not from what the terminal sends back.
    const bool lottoObbligatorio = pallet.integer(3) != 0;

    const QString barcode = request.FBarcode.trimmed();
    // The LEFT JOIN still finds a package on no pallet; its source label is then ''. colli.codice
    // has no NOCASE, so the trimmed barcode must match the case exactly.
    SqliteStatement collo(FWarehouse.db(),
                          "SELECT c.codice, c.depositante, c.pallet, c.prodotto, c.lotto, IFNULL(p.segnapallet, '')"
                          " FROM colli c LEFT JOIN pallet p ON p.codice = c.pallet"
                          " WHERE c.ditta = ?1 AND c.codice = ?2",
                          request.FDitta, barcode);
    if (!collo.next())
        return refusal<Answer>(QStringLiteral("Collo %1 sconosciuto").arg(barcode));
    const QString codice = collo.text(0);
    const QString depositante = collo.text(1);
    const QString da = collo.text(2);
    // For example, C1004-01 of BIANCHI scanned onto P1001 of ROSSI is refused with "Collo C1004-01
    // del depositante BIANCHI: il pallet P1001 è di ROSSI".
    if (depositante != depositantePallet)
        return refusal<Answer>(QStringLiteral("Collo %1 del depositante %2: il pallet %3 è di %4")
                                   .arg(codice, depositante, segnapallet, depositantePallet));
    // A package with an empty lot is refused only by a pallet that requires lots, such as C1001-07
    // scanned onto P1005.
    if (lottoObbligatorio && collo.text(4).isEmpty())
        return refusal<Answer>(QStringLiteral("Collo %1 senza lotto: il pallet %2 richiede il lotto").arg(codice, segnapallet));

    Answer answer;
    answer.FStatus = accettato;
    answer.FCodice = codice;
    answer.FBarcode = codice;
    answer.FDepositante = depositante;
    answer.FPallet = request.FCodicePallet;
    answer.FSegnaPallet = segnapallet;
    answer.FPosizione = pallet.text(2);
    answer.FProdotto = collo.text(3);
    answer.FLotto = collo.text(4);
    // A repeated request writes nothing. This keeps the counts and the log from counting the same
    // move twice.
    if (da == request.FCodicePallet) {
        // Already there: the answer to an earlier request got lost and the terminal asks again.
        answer.FMessaggio = QStringLiteral("Collo %1 già sul pallet %2").arg(codice, segnapallet);
        return answer;
    }
    SqliteStatement(FWarehouse.db(), "UPDATE colli SET pallet = ?1 WHERE ditta = ?2 AND codice = ?3",
                    request.FCodicePallet, request.FDitta, codice)
        .run();
    // MAX(..., 0) keeps a seeded count that disagrees with the actual packages from going
    // negative. A package coming from no pallet only raises the target's count.
    if (!da.isEmpty())
        SqliteStatement(FWarehouse.db(),
                        "UPDATE pallet SET colli_presenti = MAX(colli_presenti - 1, 0) WHERE codice = ?1", da)
            .run();
    SqliteStatement(FWarehouse.db(), "UPDATE pallet SET colli_presenti = colli_presenti + 1 WHERE codice = ?1",
                    request.FCodicePallet)
        .run();
    // The time is UTC in ISO form, and da is empty for a package that was on no pallet.
    SqliteStatement(FWarehouse.db(),
                    "INSERT INTO movimenti_colli (quando, operatore, ditta, collo, da, a)"
                    " VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), ?1, ?2, ?3, ?4, ?5)",
                    request.FUtenteId, request.FDitta, codice, da, request.FCodicePallet)
        .run();
    transaction.commit();
    // The source label comes from the join. For example, C1001-03 moved from 100001 onto 100005
    // reads "Collo C1001-03 dal pallet P1001 al pallet P1005".
    answer.FMessaggio = da.isEmpty() ? QStringLiteral("Collo %1 sul pallet %2").arg(codice, segnapallet)
                                     : QStringLiteral("Collo %1 dal pallet %2 al pallet %3")
                                           .arg(codice, collo.text(5), segnapallet);
    return answer;
}
