#include "DemoPrinting.h"

#include "DemoEndpoints.h"
#include "DemoReplies.h"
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

struct Testo
{
    int situazione;
    const char *componente;
    const char *testo;
};
// English for john (language 2) on the print settings screen.
constexpr Testo testiInglesi[] = {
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

} // namespace

void DemoPrinting::migrate(SqliteDatabase &db, int step)
{
    if (step != 0)
        return;
    db.exec(schema1);
    for (const Configurazione &c : configurazioni)
        SqliteStatement(db,
                        "INSERT OR IGNORE INTO stampa_configurazioni (ditta, numero, rifiuto, server, stampante1, stampante2,"
                        " utente, ditta_stampa) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                        c.ditta, c.numero, c.rifiuto, c.server, c.stampante1, c.stampante2, c.utente, c.dittaStampa)
            .run();
    for (const Testo &t : testiInglesi)
        SqliteStatement(db, "INSERT OR IGNORE INTO lingue VALUES (532, ?1, ?2, 2, ?3)", t.situazione, t.componente,
                        t.testo)
            .run();
}

void DemoPrinting::addEndpoints(DemoEndpoints &endpoints)
{
    endpoints.add("Labrix/LeggiConf", *this, &DemoPrinting::leggiConf);
}

TLabrixLeggiConfResponse DemoPrinting::leggiConf(const TLabrixLeggiConfRequest &request)
{
    if (const QString why = FWarehouse.rifiuto(request.FUtenteId, request.FDitta); !why.isEmpty())
        return refusal<TLabrixLeggiConfResponse>(why);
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
    return {true, QStringLiteral("Etichetta %1 stampata su %2, stampanti %3 e %4, per l'utente %5 di %6")
                      .arg(barcode, target.FServer)
                      .arg(target.FStampante1)
                      .arg(target.FStampante2)
                      .arg(target.FUtenteId)
                      .arg(target.FDitta)};
}
