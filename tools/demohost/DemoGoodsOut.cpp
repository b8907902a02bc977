/*
 * Serves goods out by pick list: it seeds pick lists and their cartons into the warehouse
 * database, answers a list scan with the list's data and counts, marks cartons as scanned out one
 * at a time, closes pallets when the list's closing code is scanned, and prints carton labels
 * through the printing module. inputLista and verCrtLista only read a list, and interrogaLista
 * returns the cartons not yet out. inputCartone and stampaCrt change carton and list state inside
 * a transaction. Every reply that carries counts takes them from the totali helper: cartons out,
 * cartons of the list and closed pallets. A list marked shipped is refused both on scan and on
 * carton scan.
 */
#include "DemoGoodsOut.h"

#include "DemoEndpoints.h"
#include "DemoPrinting.h"
#include "DemoReplies.h"
#include "DemoSchema.h"
#include "DemoWarehouse.h"
#include "Sqlite.h"

using namespace DemoReplies;

namespace {

// Version 1: pick lists and their cartons.
const char schema1[] = R"sql(
CREATE TABLE IF NOT EXISTS liste_uscita (
  ditta          TEXT NOT NULL REFERENCES ditte(codice),
  lista          TEXT NOT NULL COLLATE NOCASE,
  depositante    TEXT NOT NULL,
  data_creazione TEXT NOT NULL,
  etichette      TEXT NOT NULL,               -- answer of "Labrix/VerCrtLista": "1", "0" or "2"
  spedita        INTEGER NOT NULL DEFAULT 0,  -- shipped: no more cartons go out
  pallet_chiusi  INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (ditta, lista)
);
CREATE TABLE IF NOT EXISTS cartoni_uscita (
  ditta     TEXT NOT NULL,
  lista     TEXT NOT NULL,
  cartone   TEXT NOT NULL,
  posizione TEXT NOT NULL,
  pallet    TEXT NOT NULL,
  uscito    INTEGER NOT NULL DEFAULT 0,       -- scanned out
  chiuso    INTEGER NOT NULL DEFAULT 0,       -- on a pallet closed with the list's closing code
  PRIMARY KEY (ditta, cartone)
);
)sql";

// One seed pick list; cartoni is the number of carton rows generated for it, and spedita is copied
// onto each carton's uscito flag, so a shipped list starts with all its cartons out.
struct Lista
{
    const char *ditta;
    const char *lista;
    const char *depositante;
    const char *data;
    const char *etichette;
    int spedita;
    int cartoni; // cartons <lista>-01 ... in positions A011nn, on pallet P<lista>
};
constexpr Lista liste[] = {
    {"ALFA SRL", "SL42", "ROSSI", "03/11/2025", "1", 0, 6},
    {"ALFA SRL", "SL43", "BIANCHI", "04/11/2025", "0", 0, 3},
    {"ALFA SRL", "SL44", "BIANCHI", "05/11/2025", "2", 0, 3},
    {"ALFA SRL", "SL40", "ROSSI", "28/10/2025", "1", 1, 2},
    {"BETA SPA", "SL50", "VERDI", "06/11/2025", "1", 0, 4},
};

// English for john (language 2): the goods-out menu, the carton workflow, the pending cartons.
constexpr DemoTesto testiInglesi[] = {
    {5, "ButtonSceltaOutCartoni", "1 - Cartons out"},
    {5, "ButtonUscVolante", "2 - Quick out"},
    {5, "ButtonSceltaOutCrtLabrix", "3 - Cartons out + labels"},
    {5, "ButtonSceltaDummyLabelPallet", "4 - Dummy label for pallets"},
    {5, "ButtonChiudi", "5 - Close"},
    {6, "ButtonChiudi", "Close"},
    {6, "UscitaColliListaForm.LabelTitolo", "Scan a pick list"},
    {6, "UscitaColliListaConfermaForm.ButtonUscitaCartoni", "Cartons out"},
    {6, "UscitaColliCartoneForm.LabelTitolo", "Scan a carton"},
    {6, "UscitaColliCartoneForm.ButtonInterrogaLista", "Pending cartons"},
    {6, "#MSG001", "Change list?"},
    {6, "#MSG002", "Carton already scanned"},
    {6, "#MSG003", "Cartons scanned: %s of %s\rof list: %s"},
    {6, "#MSG004", "Owner"},
    {6, "#MSG005", "List of"},
    {6, "#MSG006", "Cartons scanned: %s of %s"},
    {6, "#MSG007", "Closed pallets: %s"},
    {7, "LabelCartoniInSospeso", "Cartons still to go out:"},
    {7, "ButtonChiudi", "Close"},
};

// Counts sent back with list and carton answers: cartons scanned out, cartons belonging to the
// list, and pallets closed so far.
struct Totali
{
    qint32 usciti = 0;
    qint32 presenti = 0;
    qint32 palletChiusi = 0;
};

// A list with no cartons gives usciti 0 through COALESCE rather than NULL, and presenti 0. An
// unknown list leaves palletChiusi at 0 because the second query finds no row.
Totali totali(SqliteDatabase &db, const QString &ditta, const QString &lista)
{
    Totali t;
    SqliteStatement c(db, "SELECT COALESCE(SUM(uscito), 0), COUNT(*) FROM cartoni_uscita WHERE ditta = ?1 AND lista = ?2",
                      ditta, lista);
    if (c.next()) {
        t.usciti = qint32(c.integer(0));
        t.presenti = qint32(c.integer(1));
    }
    SqliteStatement l(db, "SELECT pallet_chiusi FROM liste_uscita WHERE ditta = ?1 AND lista = ?2", ditta, lista);
    if (l.next())
        t.palletChiusi = qint32(l.integer(0));
    return t;
}

// Shared by verCrtLista and stampaCrt, so a list that refuses labels reads the same whether it is
// checked or printed.
QString senzaEtichette(const QString &lista)
{
    return QStringLiteral("Lista %1: il cliente non vuole etichette sui cartoni").arg(lista);
}

} // namespace

void DemoGoodsOut::migrate(SqliteDatabase &db, int step)
{
    // All seeding happens at step 0 and later steps do nothing. Because of INSERT OR IGNORE,
    // running this again over existing rows keeps whatever state the cartons have reached.
    if (step != 0)
        return;
    db.exec(schema1);
    for (const Lista &l : liste) {
        SqliteStatement(db,
                        "INSERT OR IGNORE INTO liste_uscita (ditta, lista, depositante, data_creazione, etichette, spedita)"
                        " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                        l.ditta, l.lista, l.depositante, l.data, l.etichette, l.spedita)
            .run();
        // For SL42 with 6 cartons this gives cartons SL42-01 to SL42-06, in positions A01101 to
        // A01106, all on pallet PSL42; the two-digit zero padding keeps ORDER BY cartone in
        // numeric order up to 99.
        for (int i = 1; i <= l.cartoni; ++i)
            SqliteStatement(db,
                            "INSERT OR IGNORE INTO cartoni_uscita (ditta, lista, cartone, posizione, pallet, uscito)"
                            " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                            l.ditta, l.lista, QStringLiteral("%1-%2").arg(QLatin1String(l.lista)).arg(i, 2, 10, QChar(u'0')),
                            QStringLiteral("A011%1").arg(i, 2, 10, QChar(u'0')),
                            QStringLiteral("P%1").arg(QLatin1String(l.lista)), l.spedita)
                .run();
    }
    AddEnglishTexts(db, testiInglesi);
}

// The two list endpoints share a request type, so each one is registered with its own endpoint
// constant; the other three are registered by their method alone.
void DemoGoodsOut::addEndpoints(DemoEndpoints &endpoints)
{
    endpoints.add(TUscitaColliListaRequest::inputLista, *this, &DemoGoodsOut::inputLista);
    endpoints.add(*this, &DemoGoodsOut::verCrtLista);
    endpoints.add(TUscitaColliListaRequest::interrogaLista, *this, &DemoGoodsOut::interrogaLista);
    endpoints.add(*this, &DemoGoodsOut::inputCartone);
    endpoints.add(*this, &DemoGoodsOut::stampaCrt);
}

TUscitaColliListaResponse DemoGoodsOut::inputLista(const TUscitaColliListaRequest &request)
{
    using Answer = TUscitaColliListaResponse;
    // The scanned code is trimmed, and lista is COLLATE NOCASE, so "sl42 " finds SL42. The stored
    // spelling is what goes back and is used for the totals.
    SqliteStatement l(FWarehouse.db(),
                      "SELECT lista, depositante, data_creazione, spedita FROM liste_uscita WHERE ditta = ?1 AND lista = ?2",
                      request.FDitta, request.FLista.trimmed());
    if (!l.next())
        return refusal<Answer>(QStringLiteral("Lista \"%1\" sconosciuta").arg(request.FLista));
    if (l.integer(3) != 0)
        return refusal<Answer>(QStringLiteral("Lista %1 già spedita").arg(l.text(0)));
    Answer answer;
    answer.FStatus = accettato;
    answer.FLista = l.text(0);
    answer.FDepositante = l.text(1);
    answer.FListaDataCreazione = l.text(2);
    const Totali t = totali(FWarehouse.db(), request.FDitta, answer.FLista);
    answer.FColliSpa = t.usciti;
    answer.FColliPres = t.presenti;
    answer.FClosedPallets = t.palletChiusi;
    return answer;
}

// The stored etichette value is returned unchanged as the status. A message is added only when the
// value is not the accepted one: the no-labels text for the refused value, and "to be verified"
// for any other value.
TLabrixVerCrtListaResponse DemoGoodsOut::verCrtLista(const TLabrixVerCrtListaRequest &request)
{
    using Answer = TLabrixVerCrtListaResponse;
    SqliteStatement l(FWarehouse.db(), "SELECT lista, etichette FROM liste_uscita WHERE ditta = ?1 AND lista = ?2",
                      request.FDitta, request.FBarcode.trimmed());
    if (!l.next())
        return refusal<Answer>(QStringLiteral("Lista \"%1\" sconosciuta").arg(request.FBarcode));
    Answer answer;
    answer.FStatus = l.text(1);
    if (answer.FStatus == rifiutato)
        answer.FMessaggio = senzaEtichette(l.text(0));
    else if (answer.FStatus != accettato)
        answer.FMessaggio = QStringLiteral("Lista %1: etichette da verificare").arg(l.text(0));
    return answer;
}

// The list is not looked up, so an unknown list, or one with every carton out, gets an accepted
// answer with no rows.
TUscitaColliInterrogaListaResponse DemoGoodsOut::interrogaLista(const TUscitaColliListaRequest &request)
{
    using Answer = TUscitaColliInterrogaListaResponse;
    Answer answer;
    answer.FStatus = accettato;
    SqliteStatement c(FWarehouse.db(),
                      "SELECT cartone, posizione, pallet FROM cartoni_uscita WHERE ditta = ?1 AND lista = ?2 AND uscito = 0"
                      " ORDER BY cartone",
                      request.FDitta, request.FLista);
    while (c.next())
        answer.Aggiungi({c.text(0), c.text(1), c.text(2)});
    return answer;
}

TUscitaColliCartoneResponse DemoGoodsOut::inputCartone(const TUscitaColliCartoneRequest &request)
{
    using Answer = TUscitaColliCartoneResponse;
    SqliteDatabase &db = FWarehouse.db();
    // The carton or pallet update and the totals read after it share one transaction. It is
    // committed only on the success path at the end.
    SqliteTransaction transaction(db);
    SqliteStatement l(db, "SELECT spedita FROM liste_uscita WHERE ditta = ?1 AND lista = ?2", request.FDitta,
                      request.FLista);
    if (!l.next())
        return refusal<Answer>(QStringLiteral("Lista \"%1\" sconosciuta").arg(request.FLista));
    if (l.integer(0) != 0)
        return refusal<Answer>(QStringLiteral("Lista %1 già spedita").arg(request.FLista));

    Answer answer;
    answer.FCartone = request.FCartone;
    answer.FDepositante = request.FClienteDepositante;
    // Closing needs at least one carton that is out but not yet closed. Example: three cartons out
    // and a close gives chiuso = 1 on all three and pallet_chiusi 1. A second close is refused
    // until another carton goes out.
    if (request.FCartone == request.CodiceChiusuraPallet()) {
        SqliteStatement aperti(db,
                               "SELECT COUNT(*) FROM cartoni_uscita WHERE ditta = ?1 AND lista = ?2 AND uscito = 1"
                               " AND chiuso = 0",
                               request.FDitta, request.FLista);
        if (!aperti.next() || aperti.integer(0) == 0)
            return refusal<Answer>(
                QStringLiteral("Pallet vuoto: nessun cartone della lista %1 uscito dall'ultima chiusura").arg(request.FLista));
        SqliteStatement(db, "UPDATE liste_uscita SET pallet_chiusi = pallet_chiusi + 1 WHERE ditta = ?1 AND lista = ?2",
                        request.FDitta, request.FLista)
            .run();
        SqliteStatement(db, "UPDATE cartoni_uscita SET chiuso = 1 WHERE ditta = ?1 AND lista = ?2 AND uscito = 1",
                        request.FDitta, request.FLista)
            .run();
        answer.FStatus = QStringLiteral("2");
        answer.FMessaggio = QStringLiteral("Pallet chiuso");
    } else {
        // The carton must belong to the scanned list, so a carton of another list of the same
        // company is refused here even though its code is unique per company.
        SqliteStatement c(db, "SELECT uscito, cartone FROM cartoni_uscita WHERE ditta = ?1 AND lista = ?2 AND cartone = ?3",
                          request.FDitta, request.FLista, request.FCartone.trimmed());
        if (!c.next())
            return refusal<Answer>(QStringLiteral("Cartone %1 non appartiene alla lista %2").arg(request.FCartone, request.FLista));
        if (c.integer(0) != 0)
            return refusal<Answer>(QStringLiteral("Cartone %1 già uscito").arg(c.text(1)));
        // The stored carton code is used, not the scanned one, so the untrimmed input never
        // reaches the update or the answer.
        SqliteStatement(db, "UPDATE cartoni_uscita SET uscito = 1 WHERE ditta = ?1 AND cartone = ?2", request.FDitta,
                        c.text(1))
            .run();
        answer.FStatus = accettato;
        answer.FCodiceBarreCartone = c.text(1);
        answer.FMessaggio = QStringLiteral("Cartone %1 uscito").arg(c.text(1));
    }
    // Read after the update, so the counts already include the carton just scanned or the pallet
    // just closed.
    const Totali t = totali(db, request.FDitta, request.FLista);
    answer.FColliSpa = t.usciti;
    answer.FColliPres = t.presenti;
    answer.FClosedPallets = t.palletChiusi;
    transaction.commit();
    return answer;
}

TLabrixStampaCrtResponse DemoGoodsOut::stampaCrt(const TLabrixStampaCrtRequest &request)
{
    using Answer = TLabrixStampaCrtResponse;
    SqliteDatabase &db = FWarehouse.db();
    SqliteTransaction transaction(db);
    // The carton is found by company and code alone. The join brings the owning list and its
    // labels answer, which decide whether printing is allowed.
    SqliteStatement c(db,
                      "SELECT c.cartone, c.lista, l.etichette FROM cartoni_uscita c"
                      " JOIN liste_uscita l ON l.ditta = c.ditta AND l.lista = c.lista"
                      " WHERE c.ditta = ?1 AND c.cartone = ?2",
                      request.FDitta, request.FBarcode.trimmed());
    if (!c.next())
        return refusal<Answer>(QStringLiteral("Cartone \"%1\" sconosciuto: nessuna etichetta stampata").arg(request.FBarcode));
    const QString cartone = c.text(0);
    // A list whose customer refuses labels is refused before anything is sent to the printing
    // module, and the carton's out flag stays as it is.
    if (c.text(2) == rifiutato)
        return refusal<Answer>(senzaEtichette(c.text(1)));
    const DemoPrinting::Esito esito = FWarehouse.module<DemoPrinting>().stampa(
        TLabrixStampaCrtRequest::endpoint.path(), request, cartone, request.FMorvelWayPrintInfo);
    // The chiuso = 0 condition leaves a carton that is already on a closed pallet counted as out.
    // The reset is committed before the refusal so that it persists.
    if (!esito.stampato) {
        // The terminal does not count a carton without its label: nor does the host, so the
        // carton can be scanned again once the print target is put right.
        SqliteStatement(db, "UPDATE cartoni_uscita SET uscito = 0 WHERE ditta = ?1 AND cartone = ?2 AND chiuso = 0",
                        request.FDitta, cartone)
            .run();
        transaction.commit();
        return refusal<Answer>(esito.messaggio);
    }
    // On a successful print nothing is written here, so the commit only closes the transaction.
    // The printing module's message is passed through as the answer's message.
    transaction.commit();
    Answer answer;
    answer.FStatus = accettato;
    answer.FMessaggio = esito.messaggio;
    return answer;
}
