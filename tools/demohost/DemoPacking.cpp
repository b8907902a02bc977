/*
 * Serves e-commerce packing through the warehouse's database. Its schema steps create and seed
 * carton types, pick lists with their proposed cartons' lines, and confirmations. scanPkList
 * rebuilds the proposed cartons from the lines, and scanTipoCartone names a scanned carton type.
 * conferma checks the packed cartons against the list's totals per code and EAN, then stores the
 * confirmation with its cartons and its serialized request and marks the list confirmed. The same
 * request sent again is answered as the first one was, while any other is refused.
 */
#include "DemoPacking.h"

#include "DemoEndpoints.h"
#include "DemoReplies.h"
#include "DemoSchema.h"
#include "DemoWarehouse.h"
#include "Json.h"
#include "Sqlite.h"

#include <QMap>

#include <chrono>
#include <thread>

using namespace DemoReplies;

namespace {

// Step 0's tables: a pick list is keyed by company and barcode, and each line carries the proposed
// carton it belongs to, so scanPkList can group cartons from the lines alone.
const char schema1[] = R"sql(
CREATE TABLE IF NOT EXISTS ecommerce_tipi_cartone (
  barcode TEXT PRIMARY KEY,
  modello TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS ecommerce_lavorazioni (
  ditta     TEXT NOT NULL,
  barcode   TEXT NOT NULL,
  confermata INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (ditta, barcode)
);
CREATE TABLE IF NOT EXISTS ecommerce_righe (                -- the proposed cartons' lines, in order
  ditta       TEXT NOT NULL,
  lavorazione TEXT NOT NULL,
  cartone     INTEGER NOT NULL,             -- proposed carton, from 1
  tipo        TEXT NOT NULL REFERENCES ecommerce_tipi_cartone(barcode),
  riga        INTEGER NOT NULL,
  codice      TEXT NOT NULL,
  ean         TEXT NOT NULL,
  quantita    INTEGER NOT NULL,
  PRIMARY KEY (ditta, lavorazione, riga)
);
CREATE TABLE IF NOT EXISTS ecommerce_conferme (             -- every confirmation, who and when
  id          INTEGER PRIMARY KEY,
  quando      TEXT NOT NULL,
  operatore   INTEGER NOT NULL REFERENCES operatori(id),
  ditta       TEXT NOT NULL,
  lavorazione TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS ecommerce_conferme_righe (       -- the cartons as packed
  conferma INTEGER NOT NULL REFERENCES ecommerce_conferme(id),
  cartone  INTEGER NOT NULL,                -- from 1, in the terminal's order
  tipo     TEXT NOT NULL,
  codice   TEXT NOT NULL,
  ean      TEXT NOT NULL,
  quantita INTEGER NOT NULL
);
)sql";

// A carton type the host answers without naming it, as a host gone wrong would.
const char schema2[] = R"sql(
ALTER TABLE ecommerce_tipi_cartone ADD COLUMN risposta_senza_barcode INTEGER NOT NULL DEFAULT 0;
)sql";

struct TipoCartone
{
    const char *barcode;
    const char *modello;
};
constexpr TipoCartone tipi[] = {
    {"CT-S", "Scatola piccola 30x20x15"},
    {"CT-M", "Scatola media 40x30x25"},
};

// One seeded line of a pick list; lines sharing the same cartone number form one proposed carton.
struct Riga
{
    const char *ditta;
    const char *lavorazione;
    int cartone;
    const char *tipo;
    const char *codice;
    const char *ean;
    int quantita;
};
// LAV-1001: a product over two proposed cartons (3 units in all); LAV-1002: ART-300's EAN is
// ART-400's code, so scanning "ART-400" packs ART-300 first; LAV-2001 belongs to BETA SPA.
constexpr Riga righe[] = {
    {"ALFA SRL", "LAV-1001", 1, "CT-S", "ART-100", "8001000000017", 2},
    {"ALFA SRL", "LAV-1001", 1, "CT-S", "ART-200", "8002000000014", 1},
    {"ALFA SRL", "LAV-1001", 2, "CT-S", "ART-100", "8001000000017", 1},
    {"ALFA SRL", "LAV-1002", 1, "CT-M", "ART-300", "ART-400", 1},
    {"ALFA SRL", "LAV-1002", 1, "CT-M", "ART-400", "8004000000018", 2},
    {"BETA SPA", "LAV-2001", 1, "CT-S", "ART-100", "8001000000017", 1},
};

// Key of a requested product in conferma: code and EAN joined by a line break, so ART-300 with EAN
// ART-400 and ART-400 with its own EAN stay two keys; a refusal shows only the part before the
// break.
QString chiave(const QString &codice, const QString &ean)
{
    return codice + u'\n' + ean;
}

// The accepted answer of conferma, built in one place so that a first confirmation and a repeat of
// it get the same message.
TLabrixECommerceConfermaResponse confermata(const QString &lavorazione)
{
    TLabrixECommerceConfermaResponse answer;
    answer.FStatus = accettato;
    answer.FMessaggio = QStringLiteral("Lavorazione %1 confermata").arg(lavorazione);
    return answer;
}

// LAV-1004, a pick list whose host is slow to answer, so that the terminal's busy overlay shows.
constexpr Riga righeLente[] = {
    {"ALFA SRL", "LAV-1004", 1, "CT-M", "ART-200", "8002000000014", 2},
};
constexpr int attesaLavorazioneLenta = 2000;

// Adds the pick lists of these lines and the lines, numbered in this order.
void aggiungiRighe(SqliteDatabase &db, std::span<const Riga> righe)
{
    // n numbers the lines from 1 in each call, so riga restarts per call; INSERT OR IGNORE makes a
    // rerun over rows already present change nothing, and a pick list's row comes from its first
    // line.
    int n = 0;
    for (const Riga &r : righe) {
        SqliteStatement(db, "INSERT OR IGNORE INTO ecommerce_lavorazioni (ditta, barcode) VALUES (?1, ?2)", r.ditta,
                        r.lavorazione)
            .run();
        SqliteStatement(db, "INSERT OR IGNORE INTO ecommerce_righe VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)", r.ditta,
                        r.lavorazione, r.cartone, r.tipo, ++n, r.codice, r.ean, r.quantita)
            .run();
    }
}

} // namespace

// Step 0 creates the tables and seeds types and lines, steps 1 and 2 go to migrate2 and migrate3,
// and any other step does nothing; schemaVersion is 3, so steps run from 0 to 2.
void DemoPacking::migrate(SqliteDatabase &db, int step)
{
    if (step == 1) {
        migrate2(db);
        return;
    }
    if (step == 2) {
        migrate3(db);
        return;
    }
    if (step != 0)
        return;
    db.exec(schema1);
    for (const TipoCartone &t : tipi)
        SqliteStatement(db, "INSERT OR IGNORE INTO ecommerce_tipi_cartone (barcode, modello) VALUES (?1, ?2)", t.barcode,
                        t.modello)
            .run();
    aggiungiRighe(db, righe);
}

void DemoPacking::migrate2(SqliteDatabase &db)
{
    // A database whose module list was lost has the column already.
    SqliteStatement column(
        db, "SELECT COUNT(*) FROM pragma_table_info('ecommerce_tipi_cartone') WHERE name = 'risposta_senza_barcode'");
    if (column.next() && column.integer(0) == 0)
        db.exec(schema2);
    SqliteStatement(db, "INSERT OR IGNORE INTO ecommerce_tipi_cartone (barcode, modello, risposta_senza_barcode)"
                        " VALUES ('CT-ROTTO', 'Scatola senza codice', 1)").run();
    // LAV-1003: its only line asks for nothing.
    SqliteStatement(db, "INSERT OR IGNORE INTO ecommerce_lavorazioni (ditta, barcode) VALUES ('ALFA SRL', 'LAV-1003')").run();
    // Its riga is one above the highest in the whole table, 7 over the six lines of step 0, so it
    // cannot meet a key already used; its quantity 0 asks for nothing.
    SqliteStatement(db, "INSERT OR IGNORE INTO ecommerce_righe VALUES ('ALFA SRL', 'LAV-1003', 1, 'CT-S',"
                        " (SELECT COALESCE(MAX(riga), 0) + 1 FROM ecommerce_righe), 'ART-100', '8001000000017', 0)")
        .run();
}

void DemoPacking::migrate3(SqliteDatabase &db)
{
    // Each confirmation keeps its request, so that the same request sent again gets the same answer.
    AddColumnIfMissing(db, "ecommerce_conferme", "richiesta", "TEXT NOT NULL DEFAULT ''");
    // A wait before a pick list's answer, as a slow host would make.
    AddColumnIfMissing(db, "ecommerce_lavorazioni", "attesa_ms", "INTEGER NOT NULL DEFAULT 0");
    // LAV-1004 gets its list row and its line, riga 1, before the UPDATE, which would otherwise
    // find no row.
    aggiungiRighe(db, righeLente);
    SqliteStatement(db, "UPDATE ecommerce_lavorazioni SET attesa_ms = ?3 WHERE ditta = ?1 AND barcode = ?2",
                    righeLente[0].ditta, righeLente[0].lavorazione, attesaLavorazioneLenta)
        .run();
}

void DemoPacking::addEndpoints(DemoEndpoints &endpoints)
{
    endpoints.add(*this, &DemoPacking::scanPkList);
    endpoints.add(*this, &DemoPacking::scanTipoCartone);
    endpoints.add(*this, &DemoPacking::conferma);
}

TLabrixECommerceScanPkListResponse DemoPacking::scanPkList(const TLabrixECommerceScanPkListRequest &request)
{
    using Answer = TLabrixECommerceScanPkListResponse;
    // Trimmed and upper-cased, so " lav-1001 " finds LAV-1001; the company is matched as sent.
    const QString barcode = request.FBarcode.trimmed().toUpper();
    SqliteStatement lavorazione(FWarehouse.db(),
                                "SELECT confermata, attesa_ms FROM ecommerce_lavorazioni WHERE ditta = ?1 AND barcode = ?2",
                                request.FDitta, barcode);
    if (!lavorazione.next())
        return refusal<Answer>(QStringLiteral("Lavorazione %1 sconosciuta").arg(barcode));
    // A slow host: the terminal shows its busy overlay, and the whole demo host waits meanwhile.
    if (lavorazione.integer(1) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(lavorazione.integer(1)));
    // The wait comes before this check, so a confirmed slow list is refused only after it.
    if (lavorazione.integer(0) != 0)
        return refusal<Answer>(QStringLiteral("Lavorazione %1 già confermata").arg(barcode));
    Answer answer;
    answer.FStatus = accettato;
    answer.FPicking.FBarcode = barcode;
    SqliteStatement lines(FWarehouse.db(),
                          "SELECT r.cartone, r.tipo, t.modello, r.codice, r.ean, r.quantita FROM ecommerce_righe r"
                          " JOIN ecommerce_tipi_cartone t ON t.barcode = r.tipo"
                          " WHERE r.ditta = ?1 AND r.lavorazione = ?2 ORDER BY r.cartone, r.riga",
                          request.FDitta, barcode);
    // Rows come ordered by carton and then by line; a new carton opens whenever cartone changes,
    // and since cartone starts at 0 and proposed cartons at 1, the first row always opens one.
    // LAV-1001 gives two cartons: one of two lines and one of a single line.
    qint64 cartone = 0;
    while (lines.next()) {
        if (lines.integer(0) != cartone) {
            cartone = lines.integer(0);
            answer.FPicking.FCartoni.emplace_back().FTipo = TTipoCartoneDTO{lines.text(1), lines.text(2)};
        }
        TDettaglioCartoneDTO &line = answer.FPicking.FCartoni.last().FDettagli.emplace_back();
        line.FProdotto = TProdottoDTO{lines.text(3), lines.text(4)};
        line.FQuantita = qint32(lines.integer(5));
    }
    return answer;
}

TLabrixECommerceScanTipoCartoneResponse
DemoPacking::scanTipoCartone(const TLabrixECommerceScanTipoCartoneRequest &request)
{
    using Answer = TLabrixECommerceScanTipoCartoneResponse;
    const QString barcode = request.FBarcode.trimmed().toUpper();
    SqliteStatement tipo(FWarehouse.db(),
                         "SELECT barcode, modello, risposta_senza_barcode FROM ecommerce_tipi_cartone WHERE barcode = ?1",
                         barcode);
    if (!tipo.next())
        return refusal<Answer>(QStringLiteral("Tipo cartone %1 sconosciuto").arg(barcode));
    Answer answer;
    answer.FStatus = accettato;
    // A type flagged risposta_senza_barcode, as CT-ROTTO, is answered with its model and an empty
    // barcode.
    answer.FTipoCartone = TTipoCartoneDTO{tipo.integer(2) != 0 ? QString() : tipo.text(0), tipo.text(1)};
    return answer;
}

TLabrixECommerceConfermaResponse DemoPacking::conferma(const TLabrixECommerceConfermaRequest &request)
{
    using Answer = TLabrixECommerceConfermaResponse;
    // The barcode is used as sent, without scanPkList's trimming and upper-casing, so it must
    // match the stored code exactly.
    const QString barcode = request.FPicking.FBarcode;
    SqliteStatement lavorazione(FWarehouse.db(),
                                "SELECT confermata FROM ecommerce_lavorazioni WHERE ditta = ?1 AND barcode = ?2",
                                request.FDitta, barcode);
    if (!lavorazione.next())
        return refusal<Answer>(QStringLiteral("Lavorazione %1 sconosciuta").arg(barcode));
    // The whole request, serialized, is stored with a new confirmation and compared with stored
    // ones; a repeat is recognized only when its serialization is identical, so any changed field
    // makes it a late confirmation.
    const QString richiesta = ObjectToJsonString(request);
    if (lavorazione.integer(0) != 0) {
        // A terminal that lost the answer sends the same confirmation again: it gets the answer it
        // lost. Any other confirmation of the pick list comes too late.
        if (SqliteStatement(FWarehouse.db(),
                            "SELECT 1 FROM ecommerce_conferme WHERE ditta = ?1 AND lavorazione = ?2 AND richiesta = ?3",
                            request.FDitta, barcode, richiesta)
                .next())
            return confermata(barcode);
        return refusal<Answer>(QStringLiteral("Lavorazione %1 già confermata").arg(barcode));
    }

    // Requested totals per code and EAN over all proposed cartons: LAV-1001 asks for 3 of ART-100
    // with its EAN, 2 in carton 1 and 1 in carton 2.
    QMap<QString, qint64> richiesti;
    SqliteStatement lines(FWarehouse.db(),
                          "SELECT codice, ean, SUM(quantita) FROM ecommerce_righe WHERE ditta = ?1 AND"
                          " lavorazione = ?2 GROUP BY codice, ean",
                          request.FDitta, barcode);
    while (lines.next())
        richiesti[chiave(lines.text(0), lines.text(1))] = lines.integer(2);
    QMap<QString, qint64> imballati;
    // Every check runs before any write, so a refused confirmation stores nothing; a carton of an
    // unknown type refuses the whole request.
    for (const TCartoneDTO &cartone : request.FPicking.FCartoni) {
        const QString tipo = cartone.FTipo ? cartone.FTipo->FBarcode : QString();
        if (!SqliteStatement(FWarehouse.db(), "SELECT 1 FROM ecommerce_tipi_cartone WHERE barcode = ?1", tipo).next())
            return refusal<Answer>(QStringLiteral("Tipo cartone %1 sconosciuto").arg(tipo));
        for (const TDettaglioCartoneDTO &line : cartone.FDettagli) {
            const QString key = chiave(line.Prodotto().FCodice, line.Prodotto().FEAN);
            if (!richiesti.contains(key))
                return refusal<Answer>(
                    QStringLiteral("Articolo %1 non richiesto dalla lavorazione %2").arg(line.Prodotto().FCodice, barcode));
            // Packed quantities add up across cartons, so only the totals count, not how the
            // products are split among the cartons.
            imballati[key] += line.FQuantita;
        }
    }
    // Each requested key must be packed exactly, with value() giving 0 for a product not packed,
    // and either more or fewer is refused. Packing 2 of ART-100 for LAV-1001 gives "imballate 2
    // unità su 3"; LAV-1003's 0 is met by packing none of it.
    for (auto it = richiesti.cbegin(); it != richiesti.cend(); ++it)
        if (imballati.value(it.key()) != it.value())
            return refusal<Answer>(QStringLiteral("Articolo %1: imballate %2 unità su %3")
                                       .arg(it.key().section(u'\n', 0, 0))
                                       .arg(imballati.value(it.key()))
                                       .arg(it.value()));

    SqliteStatement(FWarehouse.db(),
                    "INSERT INTO ecommerce_conferme (quando, operatore, ditta, lavorazione, richiesta)"
                    " VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), ?1, ?2, ?3, ?4)",
                    request.FUtenteId, request.FDitta, barcode, richiesta)
        .run();
    SqliteStatement id(FWarehouse.db(), "SELECT last_insert_rowid()");
    id.next();
    const qint64 conferma = id.integer(0);
    // n numbers the cartons from 1 in request order and also counts a carton with no lines, so the
    // stored numbers follow the terminal's cartons.
    int n = 0;
    for (const TCartoneDTO &cartone : request.FPicking.FCartoni) {
        ++n;
        for (const TDettaglioCartoneDTO &line : cartone.FDettagli)
            SqliteStatement(FWarehouse.db(), "INSERT INTO ecommerce_conferme_righe VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                            conferma, n, cartone.FTipo->FBarcode, line.Prodotto().FCodice, line.Prodotto().FEAN,
                            line.FQuantita)
                .run();
    }
    // Marked confirmed last, so a later request for this list takes the repeat branch above.
    SqliteStatement(FWarehouse.db(), "UPDATE ecommerce_lavorazioni SET confermata = 1 WHERE ditta = ?1 AND barcode = ?2",
                    request.FDitta, barcode)
        .run();
    return confermata(barcode);
}
