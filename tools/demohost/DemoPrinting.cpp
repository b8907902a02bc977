/*
 * Simulates the host's print services. leggiConf returns a company's print target by configuration
 * number. stampaSpedizione handles scan-and-print of a shipment code: it checks the outcome, the
 * Albaran-only flag and the pick list, logs the print through stampa and advances the label count.
 * migrate builds the tables in steps: step 0 adds configurations and the print log, step 1 the
 * shipments with seed rows, and step 2 a per-shipment wait column and the camera shipments. stampa
 * validates the print target and appends a row to stampe for each print that passes validation.
 */
#include "DemoPrinting.h"

#include <chrono>
#include <thread>

#include "DemoEndpoints.h"
#include "DemoReplies.h"
#include "DemoSchema.h"
#include "DemoWarehouse.h"
#include "Sqlite.h"

using namespace DemoReplies;

namespace {

// Version 1: the print configurations of every company and the print log.
const char schema1[] = R"sql(
CREATE TABLE IF NOT EXISTS stampa_configurazioni (          -- "Labrix/LeggiConf": the host's print targets
  ditta        TEXT NOT NULL REFERENCES ditte(codice),
  numero       INTEGER NOT NULL,              -- the terminal's "Srv" option
  rifiuto      TEXT NOT NULL DEFAULT '',      -- not empty: the configuration is refused with this
  server       TEXT NOT NULL DEFAULT '',
  stampante1   INTEGER NOT NULL DEFAULT 0,
  stampante2   INTEGER NOT NULL DEFAULT 0,
  utente       INTEGER NOT NULL DEFAULT 0,    -- on whose behalf the print server prints
  ditta_stampa TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (ditta, numero)
);
CREATE TABLE IF NOT EXISTS stampe (                         -- every print the host was asked for
  id           INTEGER PRIMARY KEY,
  quando       TEXT NOT NULL,
  operatore    INTEGER NOT NULL,
  ditta        TEXT NOT NULL,
  richiesta    TEXT NOT NULL,                 -- the endpoint, "Labrix/StampaCrt"
  barcode      TEXT NOT NULL,
  server       TEXT NOT NULL,
  stampante1   INTEGER NOT NULL,
  stampante2   INTEGER NOT NULL,
  utente       INTEGER NOT NULL,
  ditta_stampa TEXT NOT NULL
);
)sql";

// Version 2: the shipments of scan-and-print (TLabrixStampaRequest), by the code the host receives
// (a scanned "06..." arrives as "AHD...").
const char schema2[] = R"sql(
CREATE TABLE IF NOT EXISTS labrix_spedizioni (
  ditta                TEXT NOT NULL REFERENCES ditte(codice),
  barcode              TEXT NOT NULL,
  esito                INTEGER NOT NULL DEFAULT 1, -- 1 prints; 0 refused with motivo; 2 answered "2" with motivo
  motivo               TEXT NOT NULL DEFAULT '',
  solo_albaran         INTEGER NOT NULL DEFAULT 0, -- 1: printed only by "Labrix Albaran"
  spedizione           TEXT NOT NULL,              -- the carrier, or "COLLI SPECIALI"
  etichette_totali     INTEGER NOT NULL,
  etichette_stampate   INTEGER NOT NULL DEFAULT 0,
  picking_list         TEXT NOT NULL DEFAULT '',
  ordine               TEXT NOT NULL DEFAULT '',
  cartone              TEXT NOT NULL DEFAULT '',
  lista_prelievo       INTEGER NOT NULL DEFAULT 0, -- the pick list the shipment belongs to; 0: none
  depositante          TEXT NOT NULL DEFAULT '',
  linea                TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (ditta, barcode)
);
)sql";

// One seed row of labrix_spedizioni. Its fields follow the insert's columns in order; ditta is
// fixed to ALFA SRL by the insert, and etichette_stampate starts at its default of 0.
struct Spedizione
{
    const char *barcode;
    // 1 prints; 0 refuses with motivo; any other value is returned as the status together with
    // motivo.
    int esito;
    const char *motivo;
    // Non-zero: stampaSpedizione refuses the shipment unless the request's mode is Albaran.
    int soloAlbaran;
    const char *spedizione;
    int totali;
    const char *pickingList;
    const char *ordine;
    const char *cartone;
    // The pick list compared by the list check; 0, with empty depositante and linea, is the case
    // the check treats as outside any list.
    int lista;
    const char *depositante;
    const char *linea;
};
// ALFA SRL's shipments. 4201 is one pick list of three shipments; SPED0000000009 is of 4300.
constexpr Spedizione spedizioni[] = {
    {"SPED0000000001", 1, "", 0, "BRT", 3, "4201", "ORD-7781", "CRT-01", 4201, "ROSSI", "L1"},
    {"SPED0000000002", 1, "", 0, "BRT", 2, "4201", "ORD-7781", "CRT-02", 4201, "ROSSI", "L1"},
    {"SPED0000000003", 1, "", 0, "BRT", 1, "4201", "ORD-7782", "CRT-03", 4201, "ROSSI", "L1"},
    {"SPED0000000009", 1, "", 0, "GLS", 2, "4300", "ORD-8800", "CRT-09", 4300, "BIANCHI", "L2"},
    {"SPED0000000010", 1, "", 0, "COLLI SPECIALI", 4, "", "ORD-9001", "CRT-10", 0, "", ""},
    {"SPED0000000020", 0, "Spedizione bloccata: indirizzo del destinatario incompleto", 0, "BRT", 1, "", "", "", 0, "", ""},
    {"SPED0000000030", 2, "Etichette già stampate dal corriere", 0, "DHL", 1, "", "", "", 0, "", ""},
    {"AHD12345678", 1, "", 0, "DHL", 2, "", "ORD-6612", "CRT-12", 0, "", ""},
    {"AHD1234567", 1, "", 0, "DHL", 1, "", "ORD-6613", "CRT-13", 0, "", ""},
    {"NORBO00001", 1, "", 1, "GLS", 2, "", "ALB-0001", "CRT-21", 0, "", ""},
};

// Version 3: the camera scanner's shipments (three letters and six or seven digits), and a
// wait before answering, so a slow print shows the scanner's queue and busy indicator.
const char schema3[] = R"sql(
ALTER TABLE labrix_spedizioni ADD COLUMN attesa_ms INTEGER NOT NULL DEFAULT 0;
)sql";

// Seed row for the camera shipments. migrate3 binds the barcode twice, so it is also the carton
// number, and leaves picking list, pick list, depositor and line at their defaults.
struct SpedizioneCamera
{
    const char *barcode;
    int esito;
    const char *motivo;
    const char *spedizione;
    int totali;
    const char *ordine;
    // Milliseconds that stampaSpedizione sleeps before reading the shipment; 0 answers at once.
    int attesaMs;
};
// ALFA SRL's shipments for the camera; the demo camera (WMS_DEMO_CAMERA=1) shows them in turn.
constexpr SpedizioneCamera spedizioniCamera[] = {
    {"CAM100001", 1, "", "BRT", 2, "ORD-5101", 0},
    {"CAM100002", 1, "", "GLS", 1, "ORD-5102", 0},
    {"CAM1000003", 1, "", "DHL", 3, "ORD-5103", 0},
    {"CAM100004", 0, "Spedizione CAM100004 già stampata", "BRT", 1, "ORD-5104", 0},
    {"CAM100009", 1, "", "BRT", 2, "ORD-5109", 2500},
};

// Seed row of stampa_configurazioni, keyed by company and number; a non-empty rifiuto makes
// leggiConf refuse that configuration with its text.
struct Configurazione
{
    const char *ditta;
    int numero;
    const char *rifiuto;
    const char *server;
    int stampante1;
    int stampante2;
    int utente;
    const char *dittaStampa;
};
constexpr Configurazione configurazioni[] = {
    {"ALFA SRL", 1, "", "MWP-MILANO", 11, 12, 1, "ALFA SRL"},
    // Prints for no user: the print server refuses it, and the terminal does not count the carton.
    {"ALFA SRL", 2, "", "MWP-MILANO", 21, 22, 0, "ALFA SRL"},
    {"ALFA SRL", 3, "Configurazione di stampa 3 non abilitata per ALFA SRL", "", 0, 0, 0, ""},
    {"BETA SPA", 1, "", "MWP-TORINO", 31, 32, 2, "BETA SPA"},
    {"BETA SPA", 2, "", "MWP-TORINO", 41, 42, 2, "STAMPE BETA"},
    {"BETA SPA", 3, "Configurazione di stampa 3 non abilitata per BETA SPA", "", 0, 0, 0, ""},
    {"GAMMA LOGISTICA", 1, "", "MWP-GENOVA", 51, 52, 1, "GAMMA LOGISTICA"},
    {"GAMMA LOGISTICA", 2, "", "MWP-GENOVA", 61, 62, 1, "GAMMA LOGISTICA"},
    {"GAMMA LOGISTICA", 3, "Configurazione di stampa 3 non abilitata per GAMMA LOGISTICA", "", 0, 0, 0, ""},
};

// English for john (language 2) on the print settings screen.
constexpr DemoTesto testiInglesi[] = {
    {14, "LabelConfTermHeader", "MorvelWayPrint settings"},
    {14, "RadioOpzConf4", "Terminal"},
    {14, "LabelServer", "Server:"},
    {14, "LabelUtente", "User:"},
    {14, "LabelDitta", "Company:"},
    {14, "LabelStampante1", "Printer 1 (BRT):"},
    {14, "LabelStampante2", "Printer 2 (DHL/GLS):"},
    {14, "ButtonSalva", "Save"},
    {14, "ButtonAnnulla", "Cancel"},
};
// English for john on the scan-and-print screen. The title is left alone: a translation would
// replace the Albaran title too.
constexpr DemoTesto testiInglesiLabrix[] = {
    {13, "StaticSpediz", "Model:"},
    {13, "StaticEticTot", "Labels total:"},
    {13, "StaticEticGiaStamp", "Already printed:"},
    {13, "StaticEticDaStamp", "To print:"},
    {13, "StaticPickListNum", "Pick list no.:"},
    {13, "StaticOrderNum", "Order no.:"},
    {13, "StaticCrtNum", "Carton no.:"},
    {13, "ButtonChiudi", "Close"},
};

// Names a pick list for refusal messages: the replica text if set, otherwise the number, followed
// by depositor and line. For example, 4201, ROSSI and L1 give "4201 (ROSSI, linea L1)".
QString nomeLista(const TLabrixListaUscita &lista)
{
    const QString numero = lista.FListaPrelievoReplica.isEmpty() ? QString::number(lista.FListaPrelievo)
                                                                  : lista.FListaPrelievoReplica;
    return QStringLiteral("%1 (%2, linea %3)").arg(numero, lista.FDepositante, lista.FLinea);
}

} // namespace

// Step 0 creates version 1, and steps 1 and 2 go on to versions 2 and 3; any other step does
// nothing.
void DemoPrinting::migrate(SqliteDatabase &db, int step)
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
    // INSERT OR IGNORE lets a rerun over existing rows keep them as they are rather than fail on
    // the (ditta, numero) primary key.
    for (const Configurazione &c : configurazioni)
        SqliteStatement(db,
                        "INSERT OR IGNORE INTO stampa_configurazioni (ditta, numero, rifiuto, server, stampante1, stampante2,"
                        " utente, ditta_stampa) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                        c.ditta, c.numero, c.rifiuto, c.server, c.stampante1, c.stampante2, c.utente, c.dittaStampa)
            .run();
    AddEnglishTexts(db, testiInglesi);
}

void DemoPrinting::migrate2(SqliteDatabase &db)
{
    db.exec(schema2);
    // The same INSERT OR IGNORE on (ditta, barcode) keeps label counts already advanced by earlier
    // prints.
    for (const Spedizione &s : spedizioni)
        SqliteStatement(db,
                        "INSERT OR IGNORE INTO labrix_spedizioni (ditta, barcode, esito, motivo, solo_albaran, spedizione,"
                        " etichette_totali, picking_list, ordine, cartone, lista_prelievo, depositante, linea)"
                        " VALUES ('ALFA SRL', ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
                        s.barcode, s.esito, s.motivo, s.soloAlbaran, s.spedizione, s.totali, s.pickingList, s.ordine,
                        s.cartone, s.lista, s.depositante, s.linea)
            .run();
    AddEnglishTexts(db, testiInglesiLabrix);
}

void DemoPrinting::migrate3(SqliteDatabase &db)
{
    // A database whose module list was lost has the column already.
    SqliteStatement column(db, "SELECT COUNT(*) FROM pragma_table_info('labrix_spedizioni') WHERE name = 'attesa_ms'");
    if (column.next() && column.integer(0) == 0)
        db.exec(schema3);
    for (const SpedizioneCamera &s : spedizioniCamera)
        SqliteStatement(db,
                        "INSERT OR IGNORE INTO labrix_spedizioni (ditta, barcode, esito, motivo, spedizione,"
                        " etichette_totali, ordine, cartone, attesa_ms) VALUES ('ALFA SRL', ?1, ?2, ?3, ?4, ?5, ?6, ?1, ?7)",
                        s.barcode, s.esito, s.motivo, s.spedizione, s.totali, s.ordine, s.attesaMs)
            .run();
}

void DemoPrinting::addEndpoints(DemoEndpoints &endpoints)
{
    endpoints.add(*this, &DemoPrinting::leggiConf);
    endpoints.add(*this, &DemoPrinting::stampaSpedizione);
}

// Works on the shipment row matched by company and the barcode exactly as received. An unknown
// code or esito 0 is refused. Esito 1 goes on to the checks and the print. Any other esito is sent
// back as its own status.
TLabrixStampaResponse DemoPrinting::stampaSpedizione(const TLabrixStampaRequest &request)
{
    using Answer = TLabrixStampaResponse;
    SqliteDatabase &db = FWarehouse.db();
    {
        // A slow print server: the whole demo host waits with it.
        SqliteStatement attesa(db, "SELECT attesa_ms FROM labrix_spedizioni WHERE ditta = ?1 AND barcode = ?2",
                               request.FDitta, request.FBarcode);
        // Only a positive attesa_ms sleeps. An unknown barcode reads no row here and is refused
        // further down.
        if (attesa.next() && attesa.integer(0) > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(attesa.integer(0)));
    }
    SqliteTransaction transaction(db);
    SqliteStatement s(db,
                      "SELECT esito, motivo, solo_albaran, spedizione, etichette_totali, etichette_stampate, picking_list,"
                      " ordine, cartone, lista_prelievo, depositante, linea FROM labrix_spedizioni"
                      " WHERE ditta = ?1 AND barcode = ?2",
                      request.FDitta, request.FBarcode);
    if (!s.next())
        return refusal<Answer>(QStringLiteral("Spedizione %1 sconosciuta").arg(request.FBarcode));
    if (s.integer(0) == 0)
        return refusal<Answer>(s.text(1));
    if (s.integer(0) != 1) {
        Answer answer;
        // For example, SPED0000000030 with esito 2 answers status "2" with its motivo; nothing is
        // logged and the label count stays as it is.
        answer.FStatus = QString::number(s.integer(0));
        answer.FMessaggio = s.text(1);
        return answer;
    }
    // The mode must be exactly Albaran: NORBO00001 scanned on any other screen is refused before
    // anything is printed.
    if (s.integer(2) != 0 && request.FModo != u"Albaran")
        return refusal<Answer>(QStringLiteral("Spedizione %1 Albaran: stamparla da \"2 - Labrix Albaran\"").arg(request.FBarcode));

    TLabrixListaUscita lista;
    lista.FListaPrelievo = qint32(s.integer(9));
    lista.FDepositante = s.text(10);
    lista.FLinea = s.text(11);
    // With the list check on, the shipment needs a pick list of its own. Once the terminal holds a
    // list, every later shipment must match it according to IsEqual.
    if (request.FControlloListaUscita) {
        if (!lista.HasData())
            return refusal<Answer>(QStringLiteral("Spedizione %1 fuori da ogni lista di prelievo").arg(request.FBarcode));
        // An empty list is the first print: the shipment's list becomes the one checked.
        if (request.FListaUscita.HasData() && !request.FListaUscita.IsEqual(lista))
            return refusal<Answer>(QStringLiteral("Spedizione %1 della lista %2, non della lista %3")
                                       .arg(request.FBarcode, nomeLista(lista), nomeLista(request.FListaUscita)));
    }

    // Read before the row changes under the statement.
    TLabrixInfo info;
    info.FSpedizione = s.text(3);
    info.FEtichetteTotali = qint32(s.integer(4));
    const qint32 giaStampate = qint32(s.integer(5));
    info.FPickingListNumber = s.text(6);
    info.FOrderNumber = s.text(7);
    info.FCrtNumber = s.text(8);

    // stampa validates the request's print target and logs under this endpoint's path. If the
    // target is refused, the request ends with that message and the label count is left unchanged.
    const Esito esito =
        stampa(TLabrixStampaRequest::endpoint.path(), request, request.FBarcode, request.FMorvelWayPrintInfo);
    if (!esito.stampato)
        return refusal<Answer>(esito.messaggio);
    // One label per scan; scanning a shipment whose labels are all out reprints the last one.
    info.FEtichetteStampate = qMin(info.FEtichetteTotali, giaStampate + 1);
    info.FEtichetteDaStampare = info.FEtichetteTotali - info.FEtichetteStampate;
    SqliteStatement(db, "UPDATE labrix_spedizioni SET etichette_stampate = ?3 WHERE ditta = ?1 AND barcode = ?2",
                    request.FDitta, request.FBarcode, info.FEtichetteStampate)
        .run();
    transaction.commit();

    Answer answer;
    answer.FStatus = accettato;
    answer.FMessaggio = esito.messaggio;
    answer.FInfo = info;
    // With the check on, the shipment's list is returned so the terminal can send it with the next
    // scan; without the check, the request's list is echoed back.
    answer.FListaUscita = request.FControlloListaUscita ? lista : request.FListaUscita;
    return answer;
}

// Matches the company and the terminal's FLocalizzazione number. No row answers status "2" with a
// message; a non-empty rifiuto refuses with that text; otherwise the stored print target is
// returned.
TLabrixLeggiConfResponse DemoPrinting::leggiConf(const TLabrixLeggiConfRequest &request)
{
    SqliteStatement c(FWarehouse.db(),
                      "SELECT rifiuto, server, stampante1, stampante2, utente, ditta_stampa FROM stampa_configurazioni"
                      " WHERE ditta = ?1 AND numero = ?2",
                      request.FDitta, request.FLocalizzazione);
    TLabrixLeggiConfResponse answer;
    if (!c.next()) {
        answer.FStatus = QStringLiteral("2");
        answer.FMessaggio = QStringLiteral("Nessuna configurazione di stampa %1").arg(request.FLocalizzazione);
        return answer;
    }
    if (!c.text(0).isEmpty())
        return refusal<TLabrixLeggiConfResponse>(c.text(0));
    TLabrixMorvelWayPrintInfo info;
    info.FServer = c.text(1);
    info.FStampante1 = qint32(c.integer(2));
    info.FStampante2 = qint32(c.integer(3));
    info.FUtenteId = qint32(c.integer(4));
    info.FDitta = c.text(5);
    answer.FStatus = accettato;
    answer.FMorvelWayPrintInfo = info;
    return answer;
}

// If the target's Validate throws ETerminalError, the result is a refusal carrying its text and
// nothing is logged. Otherwise a stampe row records the requester's operator and company, the
// path, the barcode and the full target, with a UTC timestamp from SQLite.
DemoPrinting::Esito DemoPrinting::stampa(const QString &path, const TRequest &richiedente, const QString &barcode,
                                         const TLabrixMorvelWayPrintInfo &target)
{
    try {
        target.Validate();
    } catch (const ETerminalError &e) {
        return {false, QStringLiteral("Stampa rifiutata dal server di stampa: ") + e.text()};
    }
    SqliteStatement(FWarehouse.db(),
                    "INSERT INTO stampe (quando, operatore, ditta, richiesta, barcode, server, stampante1, stampante2,"
                    " utente, ditta_stampa) VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), ?1, ?2, ?3, ?4, ?5, ?6, ?7,"
                    " ?8, ?9)",
                    richiedente.FUtenteId, richiedente.FDitta, path, barcode, target.FServer, target.FStampante1,
                    target.FStampante2, target.FUtenteId, target.FDitta)
        .run();
    // The message reports the target exactly as logged, so the terminal shows where the label
    // went.
    return {true, QStringLiteral("Etichetta %1 stampata su %2, stampanti %3 e %4, per l'utente %5 di %6")
                      .arg(barcode, target.FServer)
                      .arg(target.FStampante1)
                      .arg(target.FStampante2)
                      .arg(target.FUtenteId)
                      .arg(target.FDitta)};
}
