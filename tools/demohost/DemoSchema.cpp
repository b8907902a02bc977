#include "DemoSchema.h"

#include "Sqlite.h"

#include <QByteArray>

namespace {

constexpr int progetto = 532;
constexpr int inglese = 2;

} // namespace

void AddEnglishTexts(SqliteDatabase &db, std::span<const DemoTesto> testi)
{
    for (const DemoTesto &t : testi)
        SqliteStatement(db, "INSERT OR IGNORE INTO lingue VALUES (?1, ?2, ?3, ?4, ?5)", progetto, t.situazione,
                        t.componente, inglese, t.testo)
            .run();
}

void AddColumnIfMissing(SqliteDatabase &db, const char *table, const char *column, const char *definition)
{
    SqliteStatement columns(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2", table, column);
    if (columns.next())
        return;
    const QByteArray sql = QByteArray("ALTER TABLE ") + table + " ADD COLUMN " + column + ' ' + definition;
    db.exec(sql.constData());
}
