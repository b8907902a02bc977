/*
 * Builds the JSON that the demo host's page shows of the warehouse tables, from a fixed list of
 * queries. ReadDemoStateTables runs each one through read, in list order, so the page shows the
 * tables in that order. Each result becomes an object with the title, the table name, the column
 * names and the rows as text. A query that throws ESqliteError gives an object with "error"
 * instead of columns and rows, and the tables after it are still read.
 */
#include "DemoStateTables.h"

#include "Sqlite.h"

#include <QJsonObject>

namespace {

// One table of the page: its heading, the table name returned as "table", and the query whose
// result columns become the page's columns.
struct Tabella
{
    const char *title;
    const char *table;
    const char *sql; // the columns as the page heads them; logs newest first, a few hundred rows
};

// The logs join operatori and pallet with LEFT JOIN, so a row whose operator or pallet id has no
// match still appears. They sort by id or rowid descending and stop at LIMIT, so the newest
// entries come first and the answer stays bounded.
constexpr Tabella tabelle[] = {
    {"Pallets and their positions", "pallet",
     "SELECT ditta, segnapallet, depositante, posizione, colli_presenti, colli_appartati FROM pallet"
     " ORDER BY ditta, segnapallet"},
    {"Goods-in documents", "documenti_ingresso",
     "SELECT ditta, segnadoc, depositante, data_doc, numero_doc, colli_attesi, colli_entrati, sospeso"
     " FROM documenti_ingresso ORDER BY ditta, segnadoc"},
    {"Packages, last booked first", "colli",
     "SELECT c.ditta, c.codice, c.depositante, p.segnapallet AS pallet, c.documento, c.data_doc_in, c.num_doc_in,"
     " c.prodotto, c.taglia, c.lotto, o.utente AS operatore FROM colli c LEFT JOIN pallet p ON p.codice = c.pallet"
     " LEFT JOIN operatori o ON o.id = c.operatore ORDER BY c.rowid DESC LIMIT 300"},
    {"Pick lists", "liste_uscita",
     "SELECT ditta, lista, depositante, data_creazione, etichette, spedita, pallet_chiusi FROM liste_uscita"
     " ORDER BY ditta, lista"},
    {"Cartons of the pick lists", "cartoni_uscita",
     "SELECT ditta, lista, cartone, posizione, pallet, uscito, chiuso FROM cartoni_uscita"
     " ORDER BY ditta, lista, cartone"},
    {"Pallet data", "dati_pallet",
     "SELECT d.ditta, d.barcode, d.lista, d.numero, d.qrt, d.spedizione, d.memorizzato, d.lunghezza, d.larghezza,"
     " d.altezza, d.volume, d.peso, d.filmatura, d.nr_colli,"
     " (SELECT group_concat(cartone, ' ') FROM dati_pallet_cartoni WHERE pallet = d.id) AS cartoni"
     " FROM dati_pallet d ORDER BY d.ditta, d.lista, d.numero"},
    {"Print log, newest first", "stampe",
     "SELECT s.quando, o.utente AS operatore, s.ditta, s.richiesta, s.barcode, s.server, s.stampante1,"
     " s.stampante2, s.utente, s.ditta_stampa FROM stampe s LEFT JOIN operatori o ON o.id = s.operatore"
     " ORDER BY s.id DESC LIMIT 200"},
    {"Pallet moves, newest first", "movimenti",
     "SELECT m.quando, o.utente AS operatore, m.ditta, p.segnapallet AS pallet, m.da, m.a FROM movimenti m"
     " LEFT JOIN operatori o ON o.id = m.operatore LEFT JOIN pallet p ON p.codice = m.pallet"
     " ORDER BY m.id DESC LIMIT 200"},
    {"Package moves, newest first", "movimenti_colli",
     "SELECT m.quando, o.utente AS operatore, m.ditta, m.collo, m.da, m.a FROM movimenti_colli m"
     " LEFT JOIN operatori o ON o.id = m.operatore ORDER BY m.id DESC LIMIT 200"},
    {"Pallet checks, newest first", "controlli_pallet",
     "SELECT c.quando, o.utente AS operatore, c.ditta, c.pallet, c.letti, c.attesi, c.esito FROM controlli_pallet c"
     " LEFT JOIN operatori o ON o.id = c.operatore ORDER BY c.id DESC LIMIT 200"},
    {"E-commerce confirmations, newest first", "ecommerce_conferme",
     "SELECT c.quando, o.utente AS operatore, c.ditta, c.lavorazione FROM ecommerce_conferme c"
     " LEFT JOIN operatori o ON o.id = c.operatore ORDER BY c.id DESC LIMIT 200"},
};

// Columns and rows are inserted only after the whole result has been read. A failure partway
// through therefore leaves just title, table and error, never a half-filled table.
QJsonObject read(SqliteDatabase &db, const Tabella &t)
{
    QJsonObject table{{QStringLiteral("title"), QLatin1StringView(t.title)},
                      {QStringLiteral("table"), QLatin1StringView(t.table)}};
    try {
        SqliteStatement rows(db, t.sql);
        QJsonArray columns;
        // The column names come from the statement itself, so a table with no rows still shows its
        // headings.
        for (int c = 0; c < rows.columnCount(); ++c)
            columns.append(rows.columnName(c));
        QJsonArray values;
        while (rows.next()) {
            QJsonArray row;
            for (int c = 0; c < rows.columnCount(); ++c)
                row.append(rows.text(c));
            values.append(row);
        }
        table.insert(QStringLiteral("columns"), columns);
        table.insert(QStringLiteral("rows"), values);
    } catch (const ESqliteError &e) {
        table.insert(QStringLiteral("error"), e.text());
    }
    return table;
}

} // namespace

QJsonArray ReadDemoStateTables(SqliteDatabase &db)
{
    QJsonArray tables;
    for (const Tabella &t : tabelle)
        tables.append(read(db, t));
    return tables;
}
