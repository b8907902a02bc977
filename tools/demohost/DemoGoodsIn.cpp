#include "DemoGoodsIn.h"

#include "DemoEndpoints.h"
#include "DemoReplies.h"
#include "DemoWarehouse.h"
#include "Sqlite.h"

using namespace DemoReplies;

namespace {

constexpr int inglese = 2;
constexpr int progetto = 532;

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
constexpr Documento documenti[] = {
    {"ALFA SRL", "DDT1001", "ROSSI", "12/03/2025", "1001", 4, 0, 0, 0, 0, "SOL-1001"},
    {"ALFA SRL", "DDT1002", "BIANCHI", "13/03/2025", "1002", 3, 0, 1, 0, 1, "SOL-1002"},
    {"ALFA SRL", "DDT1003", "ROSSI", "14/03/2025", "1003", 0, 0, 0, 0, 0, "SOL-1003"},
    {"ALFA SRL", "DDT1004", "ROSSI", "15/03/2025", "1004", 2, 0, 0, 1, 0, "SOL-1004"},
    {"ALFA SRL", "DDT1005", "BIANCHI", "16/03/2025", "1005", 1234, 1233, 0, 0, 0, "SOL-1005"},
    {"BETA SPA", "DDT2001", "VERDI", "17/03/2025", "2001", 5, 0, 0, 0, 0, "SOL-2001"},
};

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

struct Testo
{
    int situazione;
    const char *componente;
    const char *testo;
};
// English for the goods-in menu (3) and classic goods in (9: flavour M and every classic
// frame's messages; 10: flavour P's own captions).
constexpr Testo testiInglesi[] = {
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

bool hasColumn(SqliteDatabase &db, const char *table, const char *column)
{
    SqliteStatement columns(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2", table, column);
    return columns.next();
}

// The product (characters 4 to 12) and size (14 to 16) parts of a package label, as the
// terminal reads them.
QString prodottoDi(const QString &barcode)
{
    return barcode.mid(3, 9);
}
QString tagliaDi(const QString &barcode)
{
    return barcode.mid(13, 3);
}

} // namespace

void DemoGoodsIn::migrate(SqliteDatabase &db, int step)
{
    if (step != 0)
        return;
    db.exec(schema1);
    if (!hasColumn(db, "colli", "documento"))
        db.exec("ALTER TABLE colli ADD COLUMN documento TEXT NOT NULL DEFAULT ''"); // segnadoc it came with
    for (const Documento &d : documenti)
        SqliteStatement(db,
                        "INSERT OR IGNORE INTO documenti_ingresso (ditta, segnadoc, depositante, data_doc, numero_doc,"
                        " colli_attesi, colli_entrati, sospeso, oltre_soglia, senza_controllo, rif_doc_sol)"
                        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
                        d.ditta, d.segnadoc, d.depositante, d.data, d.numero, d.attesi, d.entrati, d.sospeso,
                        d.oltreSoglia, d.senzaControllo, d.rifDocSol)
            .run();
    for (const ProdottoCollo &p : prodotti)
        SqliteStatement(db, "INSERT OR IGNORE INTO prodotti_collo VALUES (?1, ?2, ?3, ?4)", p.ditta, p.codice,
                        p.depositante, p.descrizione)
            .run();
    for (const Testo &t : testiInglesi)
        SqliteStatement(db, "INSERT OR IGNORE INTO lingue VALUES (?1, ?2, ?3, ?4, ?5)", progetto, t.situazione,
                        t.componente, inglese, t.testo)
            .run();
}

void DemoGoodsIn::addEndpoints(DemoEndpoints &endpoints)
{
    endpoints.add("InColli/ClassP/InputDoc", *this, &DemoGoodsIn::inputDoc);
    endpoints.add("InColli/ClassM/InputDoc", *this, &DemoGoodsIn::inputDoc);
    endpoints.add("InColli/ClassP/InputPallet", *this, &DemoGoodsIn::inputPallet);
    endpoints.add("InColli/ClassM/InputPallet", *this, &DemoGoodsIn::inputPallet);
    endpoints.add("InColli/ClassM/InputProdCollo", *this, &DemoGoodsIn::inputProdCollo);
    endpoints.add("InColli/ClassP/InputCollo", *this, &DemoGoodsIn::inputCollo);
    endpoints.add("InColli/ClassM/InputCollo", *this, &DemoGoodsIn::inputCollo);
}

TInColliInputDocResponse DemoGoodsIn::inputDoc(const TInColliInputDocRequest &request)
{
    using Answer = TInColliInputDocResponse;
    if (const QString why = FWarehouse.rifiuto(request.FUtenteId, request.FDitta); !why.isEmpty())
        return refusal<Answer>(why);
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

TInColliInputPalletResponse DemoGoodsIn::inputPallet(const TInColliInputPalletRequest &request)
{
    using Answer = TInColliInputPalletResponse;
    if (const QString why = FWarehouse.rifiuto(request.FUtenteId, request.FDitta); !why.isEmpty())
        return refusal<Answer>(why);
    const QString segna = request.FSegnaPallet.trimmed();
    if (segna.isEmpty())
        return refusal<Answer>(QStringLiteral("Pallet senza codice"));
    if (request.FClienteDepositante.isEmpty())
        return refusal<Answer>(QStringLiteral("Depositante mancante: leggere prima il documento"));

    SqliteTransaction transaction(FWarehouse.db());
    SqliteStatement pallet(FWarehouse.db(),
                           "SELECT codice, segnapallet, depositante, posizione, colli_presenti FROM pallet"
                           " WHERE ditta = ?1 AND segnapallet = ?2",
                           request.FDitta, segna);
    Answer answer;
    answer.FStatus = accettato;
    if (pallet.next()) {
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
    if (!segna.startsWith(QLatin1StringView("PN"), Qt::CaseInsensitive))
        return refusal<Answer>(QStringLiteral("Pallet %1 sconosciuto (i pallet nuovi iniziano con PN)").arg(segna));
    // A new pallet: received now, with no position until it is put away.
    SqliteStatement next(FWarehouse.db(), "SELECT COALESCE(MAX(CAST(codice AS INTEGER)), 0) + 1 FROM pallet");
    next.next();
    answer.FPallet = QString::number(next.integer(0));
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

TInColliInputProdColResponse DemoGoodsIn::inputProdCollo(const TInColliInputProdColRequest &request)
{
    using Answer = TInColliInputProdColResponse;
    if (const QString why = FWarehouse.rifiuto(request.FUtenteId, request.FDitta); !why.isEmpty())
        return refusal<Answer>(why);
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

TInColliInputColliResponse DemoGoodsIn::inputCollo(const TInColliInputColliRequest &request)
{
    using Answer = TInColliInputColliResponse;
    if (const QString why = FWarehouse.rifiuto(request.FUtenteId, request.FDitta); !why.isEmpty())
        return refusal<Answer>(why);
    const QString barcode = request.FBarcode.trimmed();
    if (barcode.isEmpty())
        return refusal<Answer>(QStringLiteral("Collo senza codice"));

    SqliteDatabase &db = FWarehouse.db();
    SqliteTransaction transaction(db);
    SqliteStatement doc(db,
                        "SELECT segnadoc, depositante, colli_attesi, colli_entrati, oltre_soglia, senza_controllo"
                        " FROM documenti_ingresso WHERE ditta = ?1 AND segnadoc = ?2",
                        request.FDitta, request.FSegnaDoc.trimmed());
    if (!doc.next())
        return refusal<Answer>(QStringLiteral("Documento %1 sconosciuto").arg(request.FSegnaDoc.trimmed()));
    const QString segnadoc = doc.text(0);
    const QString depositante = doc.text(1);
    const qint64 attesi = doc.integer(2);
    const qint64 entrati = doc.integer(3);
    const bool oltreSoglia = doc.integer(4) != 0;
    const bool senzaControllo = doc.integer(5) != 0;
    SqliteStatement pallet(db, "SELECT segnapallet, depositante FROM pallet WHERE ditta = ?1 AND codice = ?2",
                           request.FDitta, request.FPallet);
    if (!pallet.next())
        return refusal<Answer>(QStringLiteral("Pallet sconosciuto: leggere di nuovo il pallet"));
    const QString segnapallet = pallet.text(0);
    if (pallet.text(1) != depositante)
        return refusal<Answer>(QStringLiteral("Pallet %1 del depositante %2, non di %3")
                                   .arg(pallet.text(0), pallet.text(1), depositante));
    SqliteStatement esistente(db,
                              "SELECT p.segnapallet FROM colli c LEFT JOIN pallet p ON p.codice = c.pallet"
                              " WHERE c.ditta = ?1 AND c.codice = ?2",
                              request.FDitta, barcode);
    if (esistente.next())
        return refusal<Answer>(QStringLiteral("Collo %1 già entrato (pallet %2)").arg(barcode, esistente.text(0)));
    if (attesi == 0)
        return refusal<Answer>(QStringLiteral("Documento %1 senza colli da far entrare").arg(segnadoc));
    if (entrati >= attesi && !oltreSoglia)
        return refusal<Answer>(
            QStringLiteral("Documento %1 completo: i %2 colli attesi sono già entrati").arg(segnadoc).arg(attesi));

    SqliteStatement(db,
                    "INSERT INTO colli (ditta, codice, depositante, pallet, prodotto, taglia, documento)"
                    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                    request.FDitta, barcode, depositante, request.FPallet,
                    request.FProdottoCollo.isEmpty() ? prodottoDi(barcode) : request.FProdottoCollo, tagliaDi(barcode),
                    segnadoc)
        .run();
    SqliteStatement(db, "UPDATE pallet SET colli_presenti = colli_presenti + 1 WHERE codice = ?1", request.FPallet).run();
    SqliteStatement(db, "UPDATE documenti_ingresso SET colli_entrati = colli_entrati + 1 WHERE ditta = ?1 AND segnadoc = ?2",
                    request.FDitta, segnadoc)
        .run();
    transaction.commit();

    Answer answer;
    answer.FStatus = accettato;
    answer.FProdCollo = prodottoDi(barcode);
    answer.FTaglia = tagliaDi(barcode);
    answer.FColliAttesi = qint32(attesi);
    answer.FColliScansionati = qint32(entrati + 1);
    answer.FTipoNumIngClassSuP = senzaControllo ? QStringLiteral("1") : QStringLiteral("0");
    answer.FMessaggio = QStringLiteral("Collo %1 entrato sul pallet %2").arg(barcode, segnapallet);
    return answer;
}
