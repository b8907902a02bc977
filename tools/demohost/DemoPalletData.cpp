/*
 * Keeps each company's pallets of the pick lists: their QRT code and shipment, derived from list
 * and number, their measures, and the cartons handed over with them. carica finds a pallet by its
 * barcode or QRT code, or else takes a carton scanned out as a new pallet of its list. memorizza
 * stores the measures, creating that new pallet's row within one transaction, and stampaDummyLabel
 * prints a QRT code's placeholder label through the print module. The second schema step updates
 * liste_uscita, so that table must exist when it runs.
 */
#include "DemoPalletData.h"

#include "DemoEndpoints.h"
#include "DemoPrinting.h"
#include "DemoReplies.h"
#include "DemoSchema.h"
#include "DemoWarehouse.h"
#include "Sqlite.h"

#include <cmath>

using namespace DemoReplies;

namespace {

// Version 1: the pallets of the pick lists and their cartons.
const char schema1[] = R"sql(
CREATE TABLE IF NOT EXISTS dati_pallet (
  id          INTEGER PRIMARY KEY,
  ditta       TEXT NOT NULL REFERENCES ditte(codice),
  barcode     TEXT NOT NULL COLLATE NOCASE,    -- its label, or the oldest carton of a closed pallet
  lista       TEXT NOT NULL,
  numero      INTEGER NOT NULL,                -- the pallet's number in its list
  qrt         TEXT NOT NULL COLLATE NOCASE,    -- the code its placeholder label is printed under
  spedizione  TEXT NOT NULL,                   -- the shipment that code stands for
  memorizzato INTEGER NOT NULL DEFAULT 0,      -- 0: known, its data not stored yet
  lunghezza   REAL NOT NULL DEFAULT 0,
  larghezza   REAL NOT NULL DEFAULT 0,
  altezza     REAL NOT NULL DEFAULT 0,
  volume      REAL NOT NULL DEFAULT 0,
  peso        REAL NOT NULL DEFAULT 0,
  filmatura   INTEGER NOT NULL DEFAULT 0,
  nr_colli    INTEGER NOT NULL DEFAULT 0,
  UNIQUE (ditta, barcode),
  UNIQUE (ditta, qrt)
);
CREATE TABLE IF NOT EXISTS dati_pallet_cartoni (
  pallet  INTEGER NOT NULL REFERENCES dati_pallet(id),
  cartone TEXT NOT NULL,
  PRIMARY KEY (pallet, cartone)
);
)sql";

// One seeded pallet; its QRT code and shipment are derived at insert from lista and numero.
struct Pallet
{
    const char *ditta;
    const char *barcode;
    const char *lista;
    int numero;
    int memorizzato;
    double lunghezza, larghezza, altezza, volume, peso;
    int filmatura;
    int nrColli;
};
// PALL4201 of SL42, number 1, gets QRT4201 and SPED-SL42-01; memorizzato 1 marks the pallets whose
// measures carica returns.
constexpr Pallet pallets[] = {
    // Stored already: its data come back to be corrected.
    {"ALFA SRL", "PALL4201", "SL42", 1, 1, 120, 80, 150, 1440000, 312.5, 1, 6},
    // Known, its data still to enter.
    {"ALFA SRL", "PALL4202", "SL42", 2, 0, 0, 0, 0, 0, 0, 0, 0},
    {"BETA SPA", "PALL5001", "SL50", 1, 1, 120, 100, 180, 2160000, 410, 0, 4},
};

// English for john (language 2) on the placeholder-label screen.
constexpr DemoTesto testiInglesi[] = {
    {18, "LabelTitolo", "QRT code"},
    {18, "CheckBoxOpAvanazata", "Advanced mode"},
    {18, "ButtonChiudi", "Close"},
};

// The list's number without "SL", as its codes carry it.
QString numeroLista(const QString &lista)
{
    // remove() changes the string in place, hence the copy, and it takes out every "SL" in the
    // string, not only a leading one: "SL42" gives "42".
    QString numero = lista;
    return numero.remove(QStringLiteral("SL"));
}

// The number is padded to two digits but never cut: SL50 number 1 gives QRT5001, and SL42 number
// 100 gives QRT42100.
QString codiceQrt(const QString &lista, qint64 numero)
{
    return QStringLiteral("QRT%1%2").arg(numeroLista(lista)).arg(numero, 2, 10, QChar(u'0'));
}

QString spedizione(const QString &lista, qint64 numero)
{
    // Same padding, with the list kept whole: SL42 number 3 gives SPED-SL42-03.
    return QStringLiteral("SPED-%1-%2").arg(lista).arg(numero, 2, 10, QChar(u'0'));
}

// Why the measures cannot be stored; empty when they can.
QString misureNonValide(const TDatiPalletInsRequest &r)
{
    // Each measure must be finite and not negative; NaN fails the isfinite test, zero passes, and
    // the first measure that fails is named in the refusal.
    for (const auto &[nome, valore] : {std::pair{"Lunghezza", r.FLunghezza}, std::pair{"Larghezza", r.FLarghezza},
                                      std::pair{"Altezza", r.FAltezza}, std::pair{"Volume", r.FVolume},
                                      std::pair{"Peso", r.FPeso}})
        if (!std::isfinite(valore) || valore < 0)
            return QStringLiteral("%1 non valido: un pallet non ha misure negative").arg(QLatin1String(nome));
    // Only the count's sign is checked, so zero cartons is accepted.
    if (r.FNrColli < 0)
        return QStringLiteral("Nr Colli non valido: non può essere negativo");
    return {};
}

} // namespace

// Step 0 creates the tables, seeds the pallets with INSERT OR IGNORE and adds the English texts;
// step 1 goes to migrate2, and any other step does nothing.
void DemoPalletData::migrate(SqliteDatabase &db, int step)
{
    if (step == 1) {
        migrate2(db);
        return;
    }
    if (step != 0)
        return;
    db.exec(schema1);
    for (const Pallet &p : pallets)
        SqliteStatement(db,
                        "INSERT OR IGNORE INTO dati_pallet (ditta, barcode, lista, numero, qrt, spedizione, memorizzato,"
                        " lunghezza, larghezza, altezza, volume, peso, filmatura, nr_colli)"
                        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
                        p.ditta, p.barcode, p.lista, p.numero, codiceQrt(QLatin1String(p.lista), p.numero),
                        spedizione(QLatin1String(p.lista), p.numero), p.memorizzato, p.lunghezza, p.larghezza,
                        p.altezza, p.volume, p.peso, p.filmatura, p.nrColli)
            .run();
    AddEnglishTexts(db, testiInglesi);
}

// Each run adds one per seeded pallet, 2 for SL42 and 1 for SL50; a list with no row in
// liste_uscita is left as it is.
void DemoPalletData::migrate2(SqliteDatabase &db)
{
    // Version 2: the seeded pallets were closed on their lists, so a list counts them and its next
    // closing is the pallet numbered after them.
    for (const Pallet &p : pallets)
        SqliteStatement(db, "UPDATE liste_uscita SET pallet_chiusi = pallet_chiusi + 1 WHERE ditta = ?1 AND lista = ?2",
                        p.ditta, p.lista)
            .run();
}

void DemoPalletData::addEndpoints(DemoEndpoints &endpoints)
{
    endpoints.add(TDatiPalletInsRequest::carica, *this, &DemoPalletData::carica);
    endpoints.add(TDatiPalletInsRequest::memorizza, *this, &DemoPalletData::memorizza);
    endpoints.add(*this, &DemoPalletData::stampaDummyLabel);
}

// barcode and qrt are COLLATE NOCASE, so "qrt4201" finds the same pallet as QRT4201; the LEFT JOIN
// keeps a pallet whose list row is missing.
TDatiPalletResponse DemoPalletData::carica(const TDatiPalletInsRequest &request)
{
    using Answer = TDatiPalletResponse;
    SqliteDatabase &db = FWarehouse.db();
    // Trimmed before use, while refusals quote the code as it was sent.
    const QString barcode = request.FBarcode.trimmed();
    if (barcode.isEmpty())
        return refusal<Answer>(QStringLiteral("Codice del pallet mancante"));

    Answer answer;
    answer.FStatus = accettato;
    SqliteStatement p(db,
                      "SELECT p.id, p.memorizzato, p.lista, l.depositante, p.qrt, p.lunghezza, p.larghezza, p.altezza,"
                      " p.volume, p.peso, p.filmatura, p.nr_colli FROM dati_pallet p"
                      " LEFT JOIN liste_uscita l ON l.ditta = p.ditta AND l.lista = p.lista"
                      " WHERE p.ditta = ?1 AND (p.barcode = ?2 OR p.qrt = ?2)",
                      request.FDitta, barcode);
    if (p.next()) {
        answer.FLinea = p.text(2);
        answer.FDepositante = p.text(3);
        answer.FSegnaPalletQRT = p.text(4);
        // A known pallet not stored yet is answered with its list, depositor and QRT code only,
        // without FId or measures.
        if (p.integer(1) == 0) {
            answer.FMessaggio = QStringLiteral("Pallet %1: dati da inserire").arg(barcode);
            return answer;
        }
        // A stored pallet also returns its Id and measures, and its QRT code again as
        // FColloOrdineMadre.
        answer.FId = qint32(p.integer(0));
        answer.FLunghezza = p.real(5);
        answer.FLarghezza = p.real(6);
        answer.FAltezza = p.real(7);
        answer.FVolume = p.real(8);
        answer.FPeso = p.real(9);
        answer.FFlagFilmatura = p.integer(10) != 0;
        answer.FNrColli = qint32(p.integer(11));
        answer.FColloOrdineMadre = p.text(4);
        return answer;
    }
    // A pallet closed with the list's closing code is known by a carton scanned out on it.
    SqliteStatement c(db,
                      "SELECT c.uscito, c.lista, l.depositante, c.cartone FROM cartoni_uscita c"
                      " JOIN liste_uscita l ON l.ditta = c.ditta AND l.lista = c.lista"
                      " WHERE c.ditta = ?1 AND c.cartone = ?2",
                      request.FDitta, barcode);
    // With no pallet and no such carton, the code is unknown; a carton of the company not yet out
    // (uscito 0) has no pallet.
    if (!c.next())
        return refusal<Answer>(QStringLiteral("Pallet \"%1\" sconosciuto").arg(request.FBarcode));
    if (c.integer(0) == 0)
        return refusal<Answer>(QStringLiteral("Cartone %1 non ancora uscito: nessun pallet").arg(c.text(3)));
    // A carton that is out answers its list and depositor with no Id; memorizza creates the pallet
    // row when the data are stored.
    answer.FLinea = c.text(1);
    answer.FDepositante = c.text(2);
    answer.FMessaggio = QStringLiteral("Nuovo pallet della lista %1").arg(c.text(1));
    return answer;
}

TDatiPalletResponse DemoPalletData::memorizza(const TDatiPalletInsRequest &request)
{
    using Answer = TDatiPalletResponse;
    // Measures are checked before the transaction opens; commit() comes only after every write,
    // and each refusal returns before it.
    if (const QString why = misureNonValide(request); !why.isEmpty())
        return refusal<Answer>(why);
    SqliteDatabase &db = FWarehouse.db();
    SqliteTransaction transaction(db);
    const QString barcode = request.FBarcode.trimmed();

    qint64 id = 0;
    // When Presente() holds, the pallet is taken by FId within the company and its stored data are
    // written over, which is how a stored pallet is corrected.
    if (request.Presente()) {
        SqliteStatement p(db, "SELECT id FROM dati_pallet WHERE ditta = ?1 AND id = ?2", request.FDitta, request.FId);
        if (!p.next())
            return refusal<Answer>(QStringLiteral("Pallet %1 sconosciuto").arg(request.FId));
        id = p.integer(0);
    } else {
        SqliteStatement p(db, "SELECT id, memorizzato FROM dati_pallet WHERE ditta = ?1 AND (barcode = ?2 OR qrt = ?2)",
                          request.FDitta, barcode);
        if (p.next()) {
            // Stored once already: a second store without its Id would make it two pallets.
            if (p.integer(1) != 0)
                return refusal<Answer>(
                    QStringLiteral("Dati del pallet %1 già memorizzati: riaprire il pallet per correggerli").arg(barcode));
            id = p.integer(0);
        } else {
            // Otherwise a carton out on a list becomes a new pallet, numbered one above that
            // list's highest in dati_pallet: after PALL4201 and PALL4202 of SL42 it is 3, with
            // QRT4203 and SPED-SL42-03, and the carton's code as its barcode.
            SqliteStatement c(db, "SELECT lista FROM cartoni_uscita WHERE ditta = ?1 AND cartone = ?2 AND uscito = 1",
                              request.FDitta, barcode);
            if (!c.next())
                return refusal<Answer>(QStringLiteral("Pallet \"%1\" sconosciuto").arg(request.FBarcode));
            const QString lista = c.text(0);
            SqliteStatement n(db, "SELECT COALESCE(MAX(numero), 0) + 1 FROM dati_pallet WHERE ditta = ?1 AND lista = ?2",
                              request.FDitta, lista);
            n.next();
            const qint64 numero = n.integer(0);
            SqliteStatement(db,
                            "INSERT INTO dati_pallet (ditta, barcode, lista, numero, qrt, spedizione)"
                            " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                            request.FDitta, barcode, lista, numero, codiceQrt(lista, numero), spedizione(lista, numero))
                .run();
            SqliteStatement last(db, "SELECT last_insert_rowid()");
            last.next();
            id = last.integer(0);
        }
    }
    // Every path ends here: the row is marked stored and takes the request's measures.
    SqliteStatement(db,
                    "UPDATE dati_pallet SET memorizzato = 1, lunghezza = ?2, larghezza = ?3, altezza = ?4, volume = ?5,"
                    " peso = ?6, filmatura = ?7, nr_colli = ?8 WHERE id = ?1",
                    id, request.FLunghezza, request.FLarghezza, request.FAltezza, request.FVolume, request.FPeso,
                    request.FFlagFilmatura, request.FNrColli)
        .run();
    // The cartons handed over with a closed pallet; a pallet reopened by its label keeps its own.
    if (!request.FCartoni.isEmpty()) {
        // The old carton set is replaced only when cartons are sent; INSERT OR IGNORE drops a
        // carton listed twice.
        SqliteStatement(db, "DELETE FROM dati_pallet_cartoni WHERE pallet = ?1", id).run();
        for (const QString &cartone : request.FCartoni)
            SqliteStatement(db, "INSERT OR IGNORE INTO dati_pallet_cartoni (pallet, cartone) VALUES (?1, ?2)", id, cartone)
                .run();
    }
    // Read back so that a pallet found by Id or barcode also answers with its QRT code.
    SqliteStatement p(db, "SELECT qrt FROM dati_pallet WHERE id = ?1", id);
    p.next();
    Answer answer;
    answer.FStatus = accettato;
    answer.FId = qint32(id);
    answer.FColloOrdineMadre = p.text(0);
    answer.FMessaggio = QStringLiteral("Dati del pallet %1 memorizzati").arg(p.text(0));
    transaction.commit();
    return answer;
}

TLabrixStampaDummyLabelResponse DemoPalletData::stampaDummyLabel(const TLabrixStampaDummyLabelRequest &request)
{
    using Answer = TLabrixStampaDummyLabelResponse;
    // Only a QRT code of the company has a label, matched regardless of case through the column's
    // collation; a pallet's barcode does not.
    const QString codice = request.FBarcode.trimmed();
    if (codice.isEmpty())
        return refusal<Answer>(QStringLiteral("Codice QRT mancante"));
    SqliteStatement p(FWarehouse.db(), "SELECT qrt, spedizione FROM dati_pallet WHERE ditta = ?1 AND qrt = ?2",
                      request.FDitta, codice);
    if (!p.next())
        return refusal<Answer>(QStringLiteral("Codice QRT \"%1\" sconosciuto").arg(request.FBarcode));
    // The print module prints under this endpoint's path with the stored QRT code; its message is
    // passed on either way, as the refusal or as the answer.
    const DemoPrinting::Esito esito = FWarehouse.module<DemoPrinting>().stampa(
        TLabrixStampaDummyLabelRequest::endpoint.path(), request, p.text(0), request.FMorvelWayPrintInfo);
    if (!esito.stampato)
        return refusal<Answer>(esito.messaggio);
    Answer answer;
    answer.FStatus = accettato;
    answer.FMessaggio = esito.messaggio;
    // The shipment that the QRT code stands for goes back as the shipment number.
    answer.FInfo.FShipmentNumber = p.text(1);
    return answer;
}
