/*
 * Helpers shared by the modules' migration steps: they store translated texts in lingue, and they
 * add a column to a shared table only when it is absent.
 */
#include "DemoSchema.h"

#include "Situations.h"
#include "Sqlite.h"

#include <QByteArray>

namespace {

void addTexts(SqliteDatabase &db, int lingua, std::span<const DemoTesto> testi)
{
    // INSERT OR IGNORE on the key (progetto, situazione, componente, lingua) keeps a text that is
    // already stored.
    for (const DemoTesto &t : testi)
        SqliteStatement(db, "INSERT OR IGNORE INTO lingue VALUES (?1, ?2, ?3, ?4, ?5)", Situazioni::Progetto,
                        t.situazione, t.componente, lingua, t.testo)
            .run();
}

} // namespace

void AddEnglishTexts(SqliteDatabase &db, std::span<const DemoTesto> testi)
{
    addTexts(db, DemoInglese, testi);
}

void AddItalianTexts(SqliteDatabase &db, std::span<const DemoTesto> testi)
{
    addTexts(db, DemoItaliano, testi);
}

void AddColumnIfMissing(SqliteDatabase &db, const char *table, const char *column, const char *definition)
{
    SqliteStatement columns(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2", table, column);
    if (columns.next())
        return;
    // The names are joined into the SQL text because ALTER TABLE cannot bind identifiers as
    // parameters.
    const QByteArray sql = QByteArray("ALTER TABLE ") + table + " ADD COLUMN " + column + ' ' + definition;
    db.exec(sql.constData());
}
