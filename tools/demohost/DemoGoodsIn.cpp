/*
 * Serves goods in of packages on the warehouse's SQLite database for two families of terminal
 * flows: classic, in flavours P and M, and the new INuovo flow with its commerce mode. migrate
 * builds tables and seed data in three steps: documents and product-package codes, then INuovo
 * codes, then each package's document date and number. Each flow goes through document, pallet, an
 * optional product step, then package, and later requests carry the document, depositor and pallet
 * from earlier answers. Each package request re-reads document and pallet inside one transaction
 * before registraCollo books the package and raises the pallet's and document's counts.
 */
#include "DemoGoodsIn.h"

#include "DemoEndpoints.h"
#include "DemoReplies.h"
#include "DemoSchema.h"
#include "DemoWarehouse.h"
#include "Sqlite.h"

#include <span>

using namespace DemoReplies;

namespace {

// Version 1: documents, product-package codes, and the document of each package. Written so
// that it also completes a database whose module record was lost.
const char schema1[] = R"sql(
CREATE TABLE IF NOT EXISTS documenti_ingresso (   -- transport documents expected in
  ditta            TEXT NOT NULL REFERENCES ditte(codice),
  segnadoc         TEXT NOT NULL COLLATE NOCASE,  -- the document's barcode
  depositante      TEXT NOT NULL,
  data_doc         TEXT NOT NULL,
  numero_doc       TEXT NOT NULL,
  colli_attesi     INTEGER NOT NULL,
  colli_entrati    INTEGER NOT NULL DEFAULT 0,
  sospeso          INTEGER NOT NULL DEFAULT 0,    -- 1: suspended goods
  oltre_soglia     INTEGER NOT NULL DEFAULT 0,    -- 1: may take more packages than expected
  senza_controllo  INTEGER NOT NULL DEFAULT 0,    -- 1: no product and size check on the terminal
  rif_doc_sol      TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (ditta, segnadoc)
);
CREATE TABLE IF NOT EXISTS prodotti_collo (       -- product-package codes (flavour M)
  ditta        TEXT NOT NULL REFERENCES ditte(codice),
  codice       TEXT NOT NULL COLLATE NOCASE,
  depositante  TEXT NOT NULL,
  descrizione  TEXT NOT NULL,
  PRIMARY KEY (ditta, codice)
);
)sql";

// One goods-in document as seeded by insertDocumenti. The fields follow the order of that INSERT's
// columns, and the int flags are stored as given (0 or 1 here).
struct Documento
{
    const char *ditta;
    const char *segnadoc;
    const char *depositante;
    const char *data;
    const char *numero;
    int attesi;
    int entrati;
    int sospeso;
    int oltreSoglia;
    int senzaControllo;
    const char *rifDocSol;
};
// Seed documents that cover each case of the checks below. DDT1002 is suspended with the product
// check off, and DDT1003 expects none and may not exceed, so it refuses every package. DDT1004 may
// go beyond its 2, DDT1005 needs one more package to be complete, and the last row belongs to
// another company.
constexpr Documento documenti[] = {
    {"ALFA SRL", "DDT1001", "ROSSI", "12/03/2025", "1001", 4, 0, 0, 0, 0, "SOL-1001"},
    {"ALFA SRL", "DDT1002", "BIANCHI", "13/03/2025", "1002", 3, 0, 1, 0, 1, "SOL-1002"},
    {"ALFA SRL", "DDT1003", "ROSSI", "14/03/2025", "1003", 0, 0, 0, 0, 0, "SOL-1003"},
    {"ALFA SRL", "DDT1004", "ROSSI", "15/03/2025", "1004", 2, 0, 0, 1, 0, "SOL-1004"},
    {"ALFA SRL", "DDT1005", "BIANCHI", "16/03/2025", "1005", 1234, 1233, 0, 0, 0, "SOL-1005"},
    {"BETA SPA", "DDT2001", "VERDI", "17/03/2025", "2001", 5, 0, 0, 0, 0, "SOL-2001"},
};

// One product-package code; the INSERT in migrate lists no columns, so the fields must stay in the
// table's column order.
struct ProdottoCollo
{
    const char *ditta;
    const char *codice;
    const char *depositante;
    const char *descrizione;
};
constexpr ProdottoCollo prodotti[] = {
    {"ALFA SRL", "MAGLIA001", "ROSSI", "Maglia girocollo blu"},
    {"ALFA SRL", "PANTAL002", "ROSSI", "Pantalone chino beige"},
    {"ALFA SRL", "SCARPA003", "BIANCHI", "Scarpa da ginnastica bianca"},
    {"BETA SPA", "GIACCA004", "VERDI", "Giacca a vento"},
};

// English for the goods-in menu (3) and classic goods in (9: flavour M and every classic
// frame's messages; 10: flavour P's own captions).
constexpr DemoTesto testiInglesi[] = {
    {3, "ButtonSceltaInColliClassP", "1 - Classic goods in P"},
    {3, "ButtonSceltaInColliClassM", "4 - Classic goods in M"},
    {3, "ButtonSceltaInCollINuovoA", "5 - New goods in"},
    {3, "ButtonSceltaInColliCommerce", "6 - Commerce"},
    {3, "Button6Chiudi", "7 - Close"},
    {9, "ButtonChiudi", "Close"},
    {9, "InColliInputDocForm.LabelTitolo", "Scan a document"},
    {9, "InColliInputPalletForm.LabelTitolo", "Scan a pallet"},
    {9, "InColliInputProdColloForm.LabelTitolo", "Scan a product-package"},
    {9, "InColliInputColliForm.LabelTitolo", "Scan a package to take in"},
    {9, "#MSG001", "Change document?"},
    {9, "#MSG002", "Change pallet?"},
    {9, "#MSG003", "Sel. prod. pkg."},
    {9, "#MSG011", "Owner"},
    {9, "#MSG012", "DDT date"},
    {9, "#MSG013", "DDT number"},
    {9, "#MSG014", "Packages"},
    {9, "#MSG015", "Goods on hold"},
    {9, "#MSG016", "Package already scanned"},
    {9, "#MSG017", "Product"},
    {9, "#MSG018", "Size"},
    {9, "#MSG019", "Packages scanned: %s of %s expected"},
    {10, "ButtonChiudi", "Close"},
    {10, "InColliInputDocForm.LabelTitolo", "Scan a document"},
    {10, "InColliInputPalletForm.LabelTitolo", "Scan a pallet"},
    {10, "InColliInputColliForm.LabelTitolo", "Scan a package to take in"},
    {10, "#MSG001", "Change document?"},
    {10, "#MSG002", "Change pallet?"},
};

// Version 2: the new flows' INuovo codes. A code names a product-package of an order; the
// product's EAN may be scanned in its place. Only products sold online ("commerce") may be taken
// in by the commerce flow.
const char schema2[] = R"sql(
CREATE TABLE IF NOT EXISTS codici_inuovo (
  ditta        TEXT NOT NULL REFERENCES ditte(codice),
  codice       TEXT NOT NULL COLLATE NOCASE,  -- the INuovo code as printed
  prodotto     TEXT NOT NULL,                 -- prodotti_collo(codice)
  ordine       TEXT NOT NULL,
  barcode_ean  TEXT NOT NULL DEFAULT '',
  commerce     INTEGER NOT NULL DEFAULT 0,    -- 1: may be entered by the commerce flow
  PRIMARY KEY (ditta, codice)
);
)sql";

// Documents for the new flows, beside the classic ones (which they may read as well).
constexpr Documento documentiINuovo[] = {
    {"ALFA SRL", "DDT3001", "ROSSI", "20/03/2025", "3001", 3, 0, 0, 0, 0, "SOL-3001"},
    {"ALFA SRL", "DDT3002", "BIANCHI", "21/03/2025", "3002", 2, 0, 0, 0, 0, "SOL-3002"},
    {"ALFA SRL", "DDT3003", "ROSSI", "22/03/2025", "3003", 1, 0, 0, 1, 0, "SOL-3003"},
    {"ALFA SRL", "DDT3004", "BIANCHI", "23/03/2025", "3004", 2, 2, 0, 0, 0, "SOL-3004"},
};

// One INuovo code, inserted by position into codici_inuovo, so the field order must match the
// table's columns.
struct CodiceINuovo
{
    const char *ditta;
    const char *codice;
    const char *prodotto;
    const char *ordine;
    const char *ean;
    int commerce;
};
// IN-PANTAL has no EAN, so only its code finds it. IN-SCARPA and IN-SCARPA-B name the same product
// for two orders and are both allowed in commerce mode; the last row belongs to another company.
constexpr CodiceINuovo codiciINuovo[] = {
    {"ALFA SRL", "IN-MAGLIA", "MAGLIA001", "ORD-501", "8001234000011", 0},
    {"ALFA SRL", "IN-PANTAL", "PANTAL002", "ORD-501", "", 0},
    {"ALFA SRL", "IN-SCARPA", "SCARPA003", "ORD-777", "8001234000035", 1},
    {"ALFA SRL", "IN-SCARPA-B", "SCARPA003", "ORD-778", "", 1},
    {"BETA SPA", "IN-GIACCA", "GIACCA004", "ORD-900", "8001234000042", 1},
};

// English for the new and commerce goods in (8).
constexpr DemoTesto testiIngleseINuovo[] = {
    {8, "ButtonChiudi", "Close"},
    {8, "InColliINuovoDocEntrataForm.LabelTitolo", "Scan a document"},
    {8, "InColliINuovoDocEntrataForm.ButtonAnnulla", "Cancel"},
    {8, "InColliINuovoPalletForm.LabelTitolo", "Scan a pallet"},
    {8, "InColliINuovoPalletForm.ButtonAnnulla", "Cancel"},
    {8, "InColliINuovoProdColloForm.LabelTitolo", "Scan an INuovo code"},
    {8, "InColliINuovoProdColloForm.ButtonAnnulla", "Cancel"},
    {8, "InColliINuovoBarcodeSpeedForm.LabelTitolo", "Scan the package to take in"},
    {8, "InColliINuovoBarcodeSpeedForm.ButtonAnnulla", "Cancel"},
    {8, "InColliINuovoBarcodeCommerceForm.Label1", "Taking the package in..."},
    {8, "InColliINuovoBarcodeCommerceForm.ButtonAnnulla", "Cancel"},
    {8, "#MSG001", "Change document?"},
    {8, "#MSG002", "Change pallet?"},
    {8, "#MSG003", "Owner"},
    {8, "#MSG004", "DDT date"},
    {8, "#MSG005", "DDT number"},
    {8, "#MSG006", "Cartons"},
    {8, "#MSG007", "already in"},
    {8, "#MSG008", "Own."},
    {8, "#MSG009", "Pall."},
    {8, "#MSG010", "Cartons scanned: %s of %s expected"},
    {8, "#MSG011", "Last association made"},
    {8, "#MSG012", "Code"},
    {8, "#MSG013", "Package"},
    {8, "#MSG014", "Prod."},
    {8, "#MSG015", "Ord."},
    {8, "#MSG016", "Every package of the document has been scanned. Start taking in a new document?"},
};

// INSERT OR IGNORE keeps a document that is already present, with its colli_entrati, so running a
// step again does not reset counts already taken in.
void insertDocumenti(SqliteDatabase &db, std::span<const Documento> documenti)
{
    for (const Documento &d : documenti)
        SqliteStatement(db,
                        "INSERT OR IGNORE INTO documenti_ingresso (ditta, segnadoc, depositante, data_doc, numero_doc,"
                        " colli_attesi, colli_entrati, sospeso, oltre_soglia, senza_controllo, rif_doc_sol)"
                        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
                        d.ditta, d.segnadoc, d.depositante, d.data, d.numero, d.attesi, d.entrati, d.sospeso,
                        d.oltreSoglia, d.senzaControllo, d.rifDocSol)
            .run();
}

// Version 3: a document whose count was not announced (0 expected) and that takes any number of
// packages, so the terminal never asks for a new document.
constexpr Documento documentiSenzaConteggio[] = {
    {"ALFA SRL", "DDT1006", "ROSSI", "18/03/2025", "1006", 0, 0, 0, 1, 0, "SOL-1006"},
};

// The new flows name a document by its goods-in code: this prefix and the document's number.
const QString prefissoEntrata = QStringLiteral("DE-");

// The product (characters 4 to 12) and size (14 to 16) parts of a package label, as the
// terminal reads them.
QString prodottoDi(const QString &barcode)
{
    // mid takes zero-based positions: for '123MAGLIA001-042' it gives 'MAGLIA001', and a label
    // shorter than 4 characters gives an empty product.
    return barcode.mid(3, 9);
}
QString tagliaDi(const QString &barcode)
{
    // For '123MAGLIA001-042' this gives '042'; a label of 14 or 15 characters gives a shorter
    // size.
    return barcode.mid(13, 3);
}

} // namespace

// Each step goes to one routine: step 0 creates version 1, step 1 the INuovo codes, step 2 the
// document data and the uncounted document; any other step does nothing.
void DemoGoodsIn::migrate(SqliteDatabase &db, int step)
{
    if (step == 1) {
        migrateINuovo(db);
        return;
    }
    if (step == 2) {
        migrateDatiDocumento(db);
        return;
    }
    if (step != 0)
        return;
    db.exec(schema1);
    // The package's document is kept by segnadoc, which migrateDatiDocumento and colliOperatore
    // later use to join and count packages.
    AddColumnIfMissing(db, "colli", "documento", "TEXT NOT NULL DEFAULT ''"); // segnadoc it came with
    insertDocumenti(db, documenti);
    for (const ProdottoCollo &p : prodotti)
        SqliteStatement(db, "INSERT OR IGNORE INTO prodotti_collo VALUES (?1, ?2, ?3, ?4)", p.ditta, p.codice,
                        p.depositante, p.descrizione)
            .run();
    AddEnglishTexts(db, testiInglesi);
}

// Adds the INuovo code table, the per-package operator column that colliOperatore counts, and the
// new flows' documents, codes and English texts.
void DemoGoodsIn::migrateINuovo(SqliteDatabase &db)
{
    db.exec(schema2);
    AddColumnIfMissing(db, "colli", "operatore", "INTEGER NOT NULL DEFAULT 0"); // who took it in, new flows
    insertDocumenti(db, documentiINuovo);
    for (const CodiceINuovo &c : codiciINuovo)
        SqliteStatement(db, "INSERT OR IGNORE INTO codici_inuovo VALUES (?1, ?2, ?3, ?4, ?5, ?6)", c.ditta, c.codice,
                        c.prodotto, c.ordine, c.ean, c.commerce)
            .run();
    AddEnglishTexts(db, testiIngleseINuovo);
}

void DemoGoodsIn::migrateDatiDocumento(SqliteDatabase &db)
{
    // The date and number of the document a package came with, as the package check shows them
    // (the checks module's step adds the same columns).
    AddColumnIfMissing(db, "colli", "data_doc_in", "TEXT NOT NULL DEFAULT ''");
    AddColumnIfMissing(db, "colli", "num_doc_in", "TEXT NOT NULL DEFAULT ''");
    // Fills only packages whose two columns are both still empty and whose document exists. Values
    // already written by the checks module's prefix update are kept, and each column comes from
    // the package's own document in the same company.
    db.exec("UPDATE colli SET"
            " data_doc_in = (SELECT d.data_doc FROM documenti_ingresso d"
            "                WHERE d.ditta = colli.ditta AND d.segnadoc = colli.documento),"
            " num_doc_in = (SELECT d.numero_doc FROM documenti_ingresso d"
            "               WHERE d.ditta = colli.ditta AND d.segnadoc = colli.documento)"
            " WHERE data_doc_in = '' AND num_doc_in = '' AND EXISTS (SELECT 1 FROM documenti_ingresso d"
            "   WHERE d.ditta = colli.ditta AND d.segnadoc = colli.documento)");
    // DDT1006 expects 0 but may exceed, so pieno never refuses a package for it.
    insertDocumenti(db, documentiSenzaConteggio);
}

void DemoGoodsIn::addEndpoints(DemoEndpoints &endpoints)
{
    // The flow chooses the segment, the handler's request the rest of the path.
    const auto add = [&]<class Request, class Answer>(const char *flusso,
                                                      Answer (DemoGoodsIn::*method)(const Request &)) {
        endpoints.add(InColliEndpoint<Request>(flusso), *this, method);
    };
    add(InColliINuovo, &DemoGoodsIn::inputDocINuovo);
    add(InColliINuovo, &DemoGoodsIn::inputPalletINuovo);
    add(InColliINuovo, &DemoGoodsIn::inputProdColloINuovo);
    add(InColliINuovo, &DemoGoodsIn::inputColloINuovo);
    // The classic methods serve both flavours, each on its own path, and only flavour M has a
    // product-package step; the INuovo methods read the same request classes as the classic ones.
    add(InColliClassP, &DemoGoodsIn::inputDoc);
    add(InColliClassM, &DemoGoodsIn::inputDoc);
    add(InColliClassP, &DemoGoodsIn::inputPallet);
    add(InColliClassM, &DemoGoodsIn::inputPallet);
    add(InColliClassM, &DemoGoodsIn::inputProdCollo);
    add(InColliClassP, &DemoGoodsIn::inputCollo);
    add(InColliClassM, &DemoGoodsIn::inputCollo);
}

// The document is looked up by trimmed barcode; segnadoc is COLLATE NOCASE, so 'ddt1001' finds
// DDT1001, and the message shows the stored spelling.
TInColliInputDocResponse DemoGoodsIn::inputDoc(const TInColliInputDocRequest &request)
{
    using Answer = TInColliInputDocResponse;
    SqliteStatement doc(FWarehouse.db(),
                        "SELECT depositante, data_doc, numero_doc, colli_attesi, sospeso, rif_doc_sol, segnadoc"
                        " FROM documenti_ingresso WHERE ditta = ?1 AND segnadoc = ?2",
                        request.FDitta, request.FSegnaDoc.trimmed());
    if (!doc.next())
        return refusal<Answer>(QStringLiteral("Documento %1 sconosciuto").arg(request.FSegnaDoc.trimmed()));
    Answer answer;
    answer.FStatus = accettato;
    answer.FCodiceDepositante = doc.text(0);
    answer.FDataDoc = doc.text(1);
    answer.FNumeroDoc = doc.text(2);
    answer.FNumeroPezzi = qint32(doc.integer(3));
    answer.FSospeso = qint32(doc.integer(4));
    answer.FRifDocSol = doc.text(5);
    answer.FMessaggio = QStringLiteral("Documento %1").arg(doc.text(6));
    return answer;
}

// Accepts an existing pallet of the request's depositor, or creates a pallet whose barcode starts
// with PN. The depositor comes from the request, so the document must have been read first.
TInColliInputPalletResponse DemoGoodsIn::inputPallet(const TInColliInputPalletRequest &request)
{
    using Answer = TInColliInputPalletResponse;
    const QString segna = request.FSegnaPallet.trimmed();
    if (segna.isEmpty())
        return refusal<Answer>(QStringLiteral("Pallet senza codice"));
    if (request.FClienteDepositante.isEmpty())
        return refusal<Answer>(QStringLiteral("Depositante mancante: leggere prima il documento"));

    // The lookup, the next-code query and the insert run in one transaction, which is committed
    // only on the creating path.
    SqliteTransaction transaction(FWarehouse.db());
    SqliteStatement pallet(FWarehouse.db(),
                           "SELECT codice, segnapallet, depositante, posizione, colli_presenti FROM pallet"
                           " WHERE ditta = ?1 AND segnapallet = ?2",
                           request.FDitta, segna);
    Answer answer;
    answer.FStatus = accettato;
    if (pallet.next()) {
        // A known pallet of another depositor is refused, with both depositors named in the
        // message.
        if (pallet.text(2) != request.FClienteDepositante)
            return refusal<Answer>(QStringLiteral("Pallet %1 del depositante %2, non di %3")
                                       .arg(pallet.text(1), pallet.text(2), request.FClienteDepositante));
        answer.FPalletPresente = true;
        answer.FPallet = pallet.text(0);
        answer.FSegnaPallet = pallet.text(1);
        answer.FPosizione = pallet.text(3);
        answer.FMessaggio = QStringLiteral("Pallet %1 in %2, %3 colli presenti")
                                .arg(answer.FSegnaPallet, nomePosizione(answer.FPosizione))
                                .arg(pallet.integer(4));
        return answer;
    }
    // Only an unknown barcode starting with PN, in either case, creates a pallet; any other
    // unknown barcode is refused.
    if (!segna.startsWith(QLatin1StringView("PN"), Qt::CaseInsensitive))
        return refusal<Answer>(QStringLiteral("Pallet %1 sconosciuto (i pallet nuovi iniziano con PN)").arg(segna));
    // A new pallet: received now, with no position until it is put away.
    SqliteStatement next(FWarehouse.db(), "SELECT COALESCE(MAX(CAST(codice AS INTEGER)), 0) + 1 FROM pallet");
    // The new code is one more than the largest numeric code across all companies: with codes 7
    // and 12 it is 13, and with no pallets it is 1.
    next.next();
    answer.FPallet = QString::number(next.integer(0));
    // The barcode is stored upper-cased, so 'pn05' becomes 'PN05'.
    answer.FSegnaPallet = segna.toUpper();
    SqliteStatement(FWarehouse.db(),
                    "INSERT INTO pallet (codice, ditta, segnapallet, depositante, posizione, colli_presenti,"
                    " colli_appartati) VALUES (?1, ?2, ?3, ?4, '', 0, 0)",
                    answer.FPallet, request.FDitta, answer.FSegnaPallet, request.FClienteDepositante)
        .run();
    transaction.commit();
    answer.FMessaggio = QStringLiteral("Pallet %1 nuovo, creato ora per %2").arg(answer.FSegnaPallet, request.FClienteDepositante);
    return answer;
}

// In flavour M's product-package step, the pallet is checked by barcode, then the code must be a
// product-package of the request's depositor.
TInColliInputProdColResponse DemoGoodsIn::inputProdCollo(const TInColliInputProdColRequest &request)
{
    using Answer = TInColliInputProdColResponse;
    if (!SqliteStatement(FWarehouse.db(), "SELECT 1 FROM pallet WHERE ditta = ?1 AND segnapallet = ?2", request.FDitta,
                         request.FSegnaPallet.trimmed())
             .next())
        return refusal<Answer>(QStringLiteral("Pallet %1 sconosciuto").arg(request.FSegnaPallet));
    SqliteStatement prodotto(FWarehouse.db(),
                             "SELECT codice, depositante, descrizione FROM prodotti_collo WHERE ditta = ?1 AND codice = ?2",
                             request.FDitta, request.FProdottoCollo.trimmed());
    if (!prodotto.next())
        return refusal<Answer>(QStringLiteral("Prodotto collo %1 sconosciuto").arg(request.FProdottoCollo.trimmed()));
    if (prodotto.text(1) != request.FClienteDepositante)
        return refusal<Answer>(QStringLiteral("Prodotto collo %1 del depositante %2, non di %3")
                                   .arg(prodotto.text(0), prodotto.text(1), request.FClienteDepositante));
    Answer answer;
    answer.FStatus = accettato;
    answer.FProdColloPresente = true;
    answer.FMessaggio = QStringLiteral("Prodotto collo %1: %2").arg(prodotto.text(0), prodotto.text(2));
    return answer;
}

namespace {

// The document and pallet a package goes in with, as the host keeps them; `rifiuto` says why the
// package cannot go in (unknown document or pallet, a pallet of another depositor).
struct DocumentoEPallet
{
    QString segnadoc;
    QString depositante;
    QString dataDoc;
    QString numeroDoc;
    qint64 attesi = 0;
    qint64 entrati = 0;
    bool oltreSoglia = false;
    bool senzaControllo = false;
    QString segnapallet;
    QString rifiuto;

    // Why the document takes no more packages; empty when it takes one more. A document that
    // expects none takes packages only when it may go beyond its count (the count was not
    // announced).
    QString pieno() const
    {
        if (attesi == 0 && !oltreSoglia)
            return QStringLiteral("Documento %1 senza colli da far entrare").arg(segnadoc);
        // With attesi 4 and entrati 4 the document is full; with oltre_soglia set, entrati may
        // pass attesi without limit.
        if (attesi > 0 && entrati >= attesi && !oltreSoglia)
            return QStringLiteral("Documento %1 completo: i %2 colli attesi sono già entrati").arg(segnadoc).arg(attesi);
        return {};
    }
};

// Reads the document by trimmed segnadoc and the pallet by its internal code, stopping at the
// first failure. An unknown document leaves only rifiuto set; a pallet of another depositor
// returns every field with rifiuto set.
DocumentoEPallet documentoEPallet(SqliteDatabase &db, const QString &ditta, const QString &segnadoc,
                                  const QString &pallet)
{
    DocumentoEPallet found;
    SqliteStatement doc(db,
                        "SELECT segnadoc, depositante, colli_attesi, colli_entrati, oltre_soglia, senza_controllo,"
                        " data_doc, numero_doc FROM documenti_ingresso WHERE ditta = ?1 AND segnadoc = ?2",
                        ditta, segnadoc.trimmed());
    if (!doc.next()) {
        found.rifiuto = QStringLiteral("Documento %1 sconosciuto").arg(segnadoc.trimmed());
        return found;
    }
    found.segnadoc = doc.text(0);
    found.depositante = doc.text(1);
    found.attesi = doc.integer(2);
    found.entrati = doc.integer(3);
    found.oltreSoglia = doc.integer(4) != 0;
    found.senzaControllo = doc.integer(5) != 0;
    found.dataDoc = doc.text(6);
    found.numeroDoc = doc.text(7);
    SqliteStatement row(db, "SELECT segnapallet, depositante FROM pallet WHERE ditta = ?1 AND codice = ?2", ditta,
                        pallet);
    if (!row.next()) {
        found.rifiuto = QStringLiteral("Pallet sconosciuto: leggere di nuovo il pallet");
        return found;
    }
    found.segnapallet = row.text(0);
    if (row.text(1) != found.depositante)
        found.rifiuto = QStringLiteral("Pallet %1 del depositante %2, non di %3")
                            .arg(row.text(0), row.text(1), found.depositante);
    return found;
}

// Why the package cannot be taken in again; empty when the company does not have it yet.
QString giaEntrato(SqliteDatabase &db, const QString &ditta, const QString &barcode)
{
    // Any package of the company with that barcode counts, whatever its document, and the LEFT
    // JOIN still finds a package whose pallet row is missing.
    SqliteStatement esistente(db,
                              "SELECT p.segnapallet FROM colli c LEFT JOIN pallet p ON p.codice = c.pallet"
                              " WHERE c.ditta = ?1 AND c.codice = ?2",
                              ditta, barcode);
    if (!esistente.next())
        return {};
    return QStringLiteral("Collo %1 già entrato (pallet %2)").arg(barcode, esistente.text(0));
}

// Books the package on its pallet and counts it on its document.
void registraCollo(SqliteDatabase &db, const QString &ditta, const DocumentoEPallet &where, const QString &pallet,
                   const QString &barcode, const QString &prodotto, const QString &taglia, qint32 operatore)
{
    // Both callers run this inside the transaction opened before their checks and commit right
    // after it. The pallet is updated by its code alone, the document by company and segnadoc.
    SqliteStatement(db,
                    "INSERT INTO colli (ditta, codice, depositante, pallet, prodotto, taglia, documento, operatore,"
                    " data_doc_in, num_doc_in) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                    ditta, barcode, where.depositante, pallet, prodotto, taglia, where.segnadoc, operatore, where.dataDoc,
                    where.numeroDoc)
        .run();
    SqliteStatement(db, "UPDATE pallet SET colli_presenti = colli_presenti + 1 WHERE codice = ?1", pallet).run();
    SqliteStatement(db, "UPDATE documenti_ingresso SET colli_entrati = colli_entrati + 1 WHERE ditta = ?1 AND segnadoc = ?2",
                    ditta, where.segnadoc)
        .run();
}

} // namespace

// Checks run in a fixed order, each refusing with its own message: document and pallet, duplicate
// barcode, the product match for flavour M, then whether the document is full.
TInColliInputColliResponse DemoGoodsIn::inputCollo(const TInColliInputColliRequest &request)
{
    using Answer = TInColliInputColliResponse;
    const QString barcode = request.FBarcode.trimmed();
    if (barcode.isEmpty())
        return refusal<Answer>(QStringLiteral("Collo senza codice"));

    SqliteDatabase &db = FWarehouse.db();
    SqliteTransaction transaction(db);
    const DocumentoEPallet where = documentoEPallet(db, request.FDitta, request.FSegnaDoc, request.FPallet);
    if (!where.rifiuto.isEmpty())
        return refusal<Answer>(where.rifiuto);
    if (const QString why = giaEntrato(db, request.FDitta, barcode); !why.isEmpty())
        return refusal<Answer>(why);
    // Flavour M names the product-package its packages must be of, unless the document has the
    // check off.
    const QString prodottoCollo = request.FProdottoCollo.trimmed();
    // In flavour M the label's product part must equal the product-package, case aside, so
    // '123MAGLIA001-042' with product-package 'PANTAL002' is refused. A document with
    // senza_controllo, or flavour P's empty product-package, skips this check.
    if (!prodottoCollo.isEmpty() && !where.senzaControllo &&
        prodottoDi(barcode).compare(prodottoCollo, Qt::CaseInsensitive) != 0)
        return refusal<Answer>(QStringLiteral("Collo %1 del prodotto %2, non del prodotto collo %3")
                                   .arg(barcode, prodottoDi(barcode), prodottoCollo));
    if (const QString why = where.pieno(); !why.isEmpty())
        return refusal<Answer>(why);

    // The product stored is the request's product-package as sent, or the label's product part in
    // flavour P; classic packages are recorded with operator 0.
    registraCollo(db, request.FDitta, where, request.FPallet, barcode,
                  request.FProdottoCollo.isEmpty() ? prodottoDi(barcode) : request.FProdottoCollo, tagliaDi(barcode), 0);
    transaction.commit();

    Answer answer;
    answer.FStatus = accettato;
    answer.FProdCollo = prodottoDi(barcode);
    answer.FTaglia = tagliaDi(barcode);
    answer.FColliAttesi = qint32(where.attesi);
    // entrati was read before the insert, so one is added for the package just booked: with 3
    // entered before, the answer shows 4.
    answer.FColliScansionati = qint32(where.entrati + 1);
    answer.FTipoNumIngClassSuP = where.senzaControllo ? QStringLiteral("1") : QStringLiteral("0");
    answer.FMessaggio = QStringLiteral("Collo %1 entrato sul pallet %2").arg(barcode, where.segnapallet);
    return answer;
}

namespace {

// The FModalita value that switches the new flow to commerce: the product must be sold online, and
// the package barcode may be left for the host to generate.
const QString commerceMode = QStringLiteral("Commerce");

// Packages of the document taken in by the operator, in any session.
qint32 colliOperatore(SqliteDatabase &db, const QString &ditta, const QString &segnadoc, qint32 operatore)
{
    // Counts by the package's document and operator columns; classic goods in records operator 0
    // for its packages.
    SqliteStatement conta(db, "SELECT COUNT(*) FROM colli WHERE ditta = ?1 AND documento = ?2 AND operatore = ?3", ditta,
                          segnadoc, operatore);
    conta.next();
    return qint32(conta.integer(0));
}

// Why the goods-in document the terminal names is not the document it scanned; empty when it is.
QString documentoEntrataDiverso(SqliteDatabase &db, const TInColliInputColliRequest &request)
{
    // The code must be the prefix plus the number of a document of the company, and that document
    // must be the one in FSegnaDoc, case aside.
    const QString codice = request.FDocEntrataCodice.trimmed();
    if (codice.isEmpty())
        return QStringLiteral("Documento di entrata mancante: leggere prima il documento");
    SqliteStatement doc(db, "SELECT segnadoc FROM documenti_ingresso WHERE ditta = ?1 AND ?2 || numero_doc = ?3",
                        request.FDitta, prefissoEntrata, codice);
    if (!doc.next())
        return QStringLiteral("Documento di entrata %1 sconosciuto: leggere di nuovo il documento").arg(codice);
    if (doc.text(0).compare(request.FSegnaDoc.trimmed(), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Documento di entrata %1 del documento %2, non di %3")
            .arg(codice, doc.text(0), request.FSegnaDoc.trimmed());
    return {};
}

// Why the product cannot come in with the document: unknown, or of another depositor.
QString prodottoFuoriDocumento(SqliteDatabase &db, const QString &ditta, const QString &prodotto,
                               const DocumentoEPallet &where)
{
    // The product comes from the INuovo step and must belong to the document's depositor, which
    // the document lookup supplies.
    SqliteStatement p(db, "SELECT codice, depositante FROM prodotti_collo WHERE ditta = ?1 AND codice = ?2", ditta,
                      prodotto.trimmed());
    if (!p.next())
        return QStringLiteral("Prodotto %1 sconosciuto: leggere di nuovo il codice INuovo").arg(prodotto.trimmed());
    if (p.text(1) != where.depositante)
        return QStringLiteral("Prodotto %1 del depositante %2, non di %3").arg(p.text(0), p.text(1), where.depositante);
    return {};
}

// The next free barcode of a commerce package: "CM" and eight digits.
QString nuovoBarcodeCommerce(SqliteDatabase &db, const QString &ditta)
{
    // Starts at the count of CM codes plus one and steps up to the first unused code. With
    // CM00000001 and CM00000003 taken, the count is 2, CM00000003 is skipped and CM00000004 is
    // returned.
    SqliteStatement conta(db, "SELECT COUNT(*) FROM colli WHERE ditta = ?1 AND codice LIKE 'CM%'", ditta);
    conta.next();
    for (qint64 n = conta.integer(0) + 1;; ++n) {
        const QString barcode = QStringLiteral("CM%1").arg(n, 8, 10, QLatin1Char('0'));
        if (!SqliteStatement(db, "SELECT 1 FROM colli WHERE ditta = ?1 AND codice = ?2", ditta, barcode).next())
            return barcode;
    }
}

} // namespace

// Answers the document for the new flows with its goods-in code, the company-wide count already in
// and this operator's count across sessions. A document with suspended goods is refused and sent
// to classic goods in.
TInColliINuovoDocEntrataResponse DemoGoodsIn::inputDocINuovo(const TInColliInputDocRequest &request)
{
    using Answer = TInColliINuovoDocEntrataResponse;
    SqliteStatement doc(FWarehouse.db(),
                        "SELECT segnadoc, depositante, data_doc, numero_doc, colli_attesi, colli_entrati, sospeso,"
                        " oltre_soglia FROM documenti_ingresso WHERE ditta = ?1 AND segnadoc = ?2",
                        request.FDitta, request.FSegnaDoc.trimmed());
    if (!doc.next())
        return refusal<Answer>(QStringLiteral("Documento %1 sconosciuto").arg(request.FSegnaDoc.trimmed()));
    if (doc.integer(6) != 0)
        return refusal<Answer>(
            QStringLiteral("Documento %1 con merce sospesa: usare l'ingresso classico").arg(doc.text(0)));
    Answer answer;
    answer.FStatus = accettato;
    answer.FSegnaDoc = doc.text(0);
    // This is the code documentoEntrataDiverso later expects in FDocEntrataCodice: DDT3001 with
    // number 3001 gives 'DE-3001'.
    answer.FCodice = prefissoEntrata + doc.text(3);
    answer.FCodiceDepositante = doc.text(1);
    answer.FDataDoc = doc.text(2);
    answer.FNumeroDoc = doc.text(3);
    answer.FNumeroPezzi = qint32(doc.integer(4));
    answer.FContaColli = qint32(doc.integer(5));
    answer.FContaColliSessione = colliOperatore(FWarehouse.db(), request.FDitta, answer.FSegnaDoc, request.FUtenteId);
    answer.FCodiceDocIn = doc.text(0);
    answer.FAbilitaOltreSoglia = doc.integer(7) != 0;
    return answer;
}

TInColliINuovoPalletResponse DemoGoodsIn::inputPalletINuovo(const TInColliInputPalletRequest &request)
{
    using Answer = TInColliINuovoPalletResponse;
    if (request.FNumeroDoc.isEmpty())
        return refusal<Answer>(QStringLiteral("Numero documento mancante: leggere prima il documento"));
    // The document is found by number rather than barcode, so any document of the company with
    // that number passes.
    if (!SqliteStatement(FWarehouse.db(), "SELECT 1 FROM documenti_ingresso WHERE ditta = ?1 AND numero_doc = ?2",
                         request.FDitta, request.FNumeroDoc.trimmed())
             .next())
        return refusal<Answer>(
            QStringLiteral("Documento numero %1 sconosciuto: leggere di nuovo il documento").arg(request.FNumeroDoc.trimmed()));
    // Reusing inputPallet applies the same depositor rule and PN creation; the pallet's internal
    // code goes out in FCodice.
    const TInColliInputPalletResponse classic = inputPallet(request);
    // inputPallet's refusal message is passed on unchanged; the endpoint layer translates it once,
    // after this method returns.
    if (!classic.isSuccess())
        return refusal<Answer>(classic.FMessaggio);
    Answer answer;
    answer.FStatus = accettato;
    answer.FMessaggio = classic.FMessaggio;
    answer.FSegnaPallet = classic.FSegnaPallet;
    answer.FPalletPresente = classic.FPalletPresente;
    answer.FPosizione = classic.FPosizione;
    answer.FCodice = classic.FPallet;
    return answer;
}

TInColliINuovoProdColResponse DemoGoodsIn::inputProdColloINuovo(const TInColliInputProdColRequest &request)
{
    using Answer = TInColliINuovoProdColResponse;
    // The pallet is checked by its internal code from the pallet answer, though the refusal names
    // the scanned barcode.
    if (!SqliteStatement(FWarehouse.db(), "SELECT 1 FROM pallet WHERE ditta = ?1 AND codice = ?2", request.FDitta,
                         request.FCodicePallet)
             .next())
        return refusal<Answer>(QStringLiteral("Pallet %1 sconosciuto: leggere di nuovo il pallet").arg(request.FSegnaPallet));
    const QString code = request.FProdottoCollo.trimmed();
    if (code.isEmpty())
        return refusal<Answer>(QStringLiteral("Codice INuovo mancante"));
    // The scanned value may be an INuovo code or a product EAN. If it is one row's code and
    // another row's EAN, ORDER BY puts the code match first; the EAN seeded for IN-MAGLIA finds
    // IN-MAGLIA.
    SqliteStatement codice(FWarehouse.db(),
                           "SELECT c.codice, c.prodotto, c.ordine, c.barcode_ean, c.commerce, p.depositante"
                           " FROM codici_inuovo c JOIN prodotti_collo p ON p.ditta = c.ditta AND p.codice = c.prodotto"
                           " WHERE c.ditta = ?1 AND (c.codice = ?2 OR (c.barcode_ean <> '' AND c.barcode_ean = ?2))"
                           " ORDER BY c.codice = ?2 DESC LIMIT 1",
                           request.FDitta, code);
    if (!codice.next())
        return refusal<Answer>(QStringLiteral("Codice INuovo %1 sconosciuto").arg(code));
    if (codice.text(5) != request.FClienteDepositante)
        return refusal<Answer>(QStringLiteral("Codice INuovo %1 del depositante %2, non di %3")
                                   .arg(codice.text(0), codice.text(5), request.FClienteDepositante));
    // In commerce mode only codes marked commerce pass, so IN-SCARPA is accepted and IN-MAGLIA
    // refused.
    if (request.FModalita == commerceMode && codice.integer(4) == 0)
        return refusal<Answer>(QStringLiteral("Prodotto %1 non venduto online: usare l'ingresso INuovo").arg(codice.text(1)));
    Answer answer;
    answer.FStatus = accettato;
    // inputColloINuovo looks FProdottoColloCodice up as a product code, so it needs this product
    // value; FProdottoCollo and FBarcodeINuovo carry the INuovo code.
    answer.FCodice = codice.text(1);
    answer.FOrdineCodice = codice.text(2);
    answer.FBarcodeINuovo = codice.text(0);
    answer.FProdottoCollo = codice.text(0);
    answer.FBarcodeEAN = codice.text(3);
    return answer;
}

// Takes in one package in the new flows; in commerce mode an empty barcode is allowed, and a new
// CM code is generated for it.
TInColliINuovoColliResponse DemoGoodsIn::inputColloINuovo(const TInColliInputColliRequest &request)
{
    using Answer = TInColliINuovoColliResponse;
    const bool commerce = request.FModalita == commerceMode;
    if (!commerce && request.FBarcode.trimmed().isEmpty())
        return refusal<Answer>(QStringLiteral("Collo senza codice"));
    if (request.FProdottoColloCodice.isEmpty())
        return refusal<Answer>(QStringLiteral("Prodotto mancante: leggere prima il codice INuovo"));

    SqliteDatabase &db = FWarehouse.db();
    SqliteTransaction transaction(db);
    // The checks run in order: goods-in code against the scanned document, document and pallet,
    // product depositor, full document, then barcode. A code is generated only after every other
    // check has passed.
    if (const QString why = documentoEntrataDiverso(db, request); !why.isEmpty())
        return refusal<Answer>(why);
    const DocumentoEPallet where = documentoEPallet(db, request.FDitta, request.FSegnaDoc, request.FPallet);
    if (!where.rifiuto.isEmpty())
        return refusal<Answer>(where.rifiuto);
    if (const QString why = prodottoFuoriDocumento(db, request.FDitta, request.FProdottoColloCodice, where); !why.isEmpty())
        return refusal<Answer>(why);
    if (const QString why = where.pieno(); !why.isEmpty())
        return refusal<Answer>(why);
    QString barcode = request.FBarcode.trimmed();
    // A generated code is already unused, so only a barcode the terminal sent goes through the
    // duplicate check.
    if (barcode.isEmpty())
        barcode = nuovoBarcodeCommerce(db, request.FDitta);
    else if (const QString why = giaEntrato(db, request.FDitta, barcode); !why.isEmpty())
        return refusal<Answer>(why);

    // No size is stored in the new flows, and the operator is recorded so that colliOperatore
    // counts the package.
    registraCollo(db, request.FDitta, where, request.FPallet, barcode, request.FProdottoColloCodice, QString(),
                  request.FUtenteId);
    transaction.commit();

    Answer answer;
    answer.FStatus = accettato;
    answer.FCodiceCollo = barcode;
    answer.FCodiceABarre = barcode;
    // As in inputCollo, the count read before the insert plus the package just booked.
    answer.FContaColli = qint32(where.entrati + 1);
    answer.FMessaggio = QStringLiteral("Collo %1 entrato sul pallet %2").arg(barcode, where.segnapallet);
    return answer;
}
