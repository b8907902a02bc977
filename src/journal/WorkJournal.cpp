/*
 * Keeps unfinished work in an SQLite file. Each operator, company and kind has one row in lavori
 * holding its header, and its items sit in voci in the order they were added. The connection opens
 * only when first needed. Every operation goes through attempt, which turns a terminal error into
 * false, records its text for untoldProblem and drops the connection so the next call reopens it.
 * TerminalJournal gives the process one journal in the app's data folder.
 */
#include "WorkJournal.h"

#include "Sqlite.h"

#include <QDir>
#include <QStandardPaths>

#include <utility>

namespace {

constexpr int schemaVersion = 1;

void createSchema(SqliteDatabase &db)
{
    // WAL: an append is one page written to the log and one fsync, not a rewrite of the tables.
    db.exec("PRAGMA journal_mode = WAL");
    // FULL makes each commit wait until the data reach the disk.
    db.exec("PRAGMA synchronous = FULL");
    SqliteStatement version(db, "PRAGMA user_version");
    if (version.next() && version.integer(0) >= schemaVersion)
        return;
    SqliteTransaction transaction(db);
    db.exec("CREATE TABLE IF NOT EXISTS lavori ("
            "  id INTEGER PRIMARY KEY,"
            "  utente TEXT NOT NULL, ditta TEXT NOT NULL, tipo TEXT NOT NULL,"
            "  dati TEXT NOT NULL,"
            "  UNIQUE (utente, ditta, tipo));"
            "CREATE TABLE IF NOT EXISTS voci ("
            "  seq INTEGER PRIMARY KEY,"
            "  lavoro INTEGER NOT NULL REFERENCES lavori(id) ON DELETE CASCADE,"
            "  testo TEXT NOT NULL, riga INTEGER NOT NULL);"
            "CREATE INDEX IF NOT EXISTS voci_lavoro ON voci (lavoro, testo);"
            "PRAGMA user_version = 1");
    transaction.commit();
}

qint64 entryId(SqliteDatabase &db, const JournalKey &key)
{
    SqliteStatement find(db, "SELECT id FROM lavori WHERE utente = ?1 AND ditta = ?2 AND tipo = ?3", key.utente,
                         key.ditta, key.kind);
    // 0 stands for no entry; append relies on this to skip writing.
    return find.next() ? find.integer(0) : 0;
}

void insertItem(SqliteDatabase &db, qint64 id, const JournalItem &item)
{
    SqliteStatement(db, "INSERT INTO voci (lavoro, testo, riga) VALUES (?1, ?2, ?3)", id, item.text, item.row).run();
}

} // namespace

WorkJournal::WorkJournal(QString file) : FFile(std::move(file)) {}

WorkJournal::~WorkJournal() = default;

SqliteDatabase &WorkJournal::database()
{
    if (!FDb) {
        auto db = std::make_unique<SqliteDatabase>(FFile);
        createSchema(*db);
        // Assigned only after the schema is in place, so an exception in createSchema leaves FDb
        // empty and the next call tries again.
        FDb = std::move(db);
    }
    return *FDb;
}

template <class Work>
bool WorkJournal::attempt(Work &&work)
{
    try {
        work(database());
        FProblem.clear();
        return true;
    } catch (const ETerminalError &e) {
        FProblem = e.text();
        // A connection that failed may be on a file since replaced or unlocked: open it again.
        FDb.reset();
        return false;
    }
}

bool WorkJournal::begin(const JournalKey &key, const QByteArray &header, const QList<JournalItem> &items)
{
    return attempt([&](SqliteDatabase &db) {
        SqliteTransaction transaction(db);
        // The old entry with the same key is deleted first, because the UNIQUE constraint would
        // refuse a second row. The transaction makes the replacement and the items all or nothing.
        SqliteStatement(db, "DELETE FROM lavori WHERE utente = ?1 AND ditta = ?2 AND tipo = ?3", key.utente, key.ditta,
                        key.kind)
            .run();
        SqliteStatement(db, "INSERT INTO lavori (utente, ditta, tipo, dati) VALUES (?1, ?2, ?3, ?4)", key.utente,
                        key.ditta, key.kind, QString::fromUtf8(header))
            .run();
        // Reads back the new row's id by its key so the items can be attached to it.
        const qint64 id = entryId(db, key);
        for (const JournalItem &item : items)
            insertItem(db, id, item);
        transaction.commit();
    });
}

bool WorkJournal::append(const JournalKey &key, const JournalItem &item)
{
    return attempt([&](SqliteDatabase &db) {
        // A list whose entry is gone (discarded on another screen) is not brought back piecemeal.
        if (const qint64 id = entryId(db, key))
            insertItem(db, id, item);
    });
}

bool WorkJournal::remove(const JournalKey &key, const QString &text)
{
    return attempt([&](SqliteDatabase &db) {
        // Removes only the newest item with that text in this key's entry. Example: with items A,
        // B, A, removing A drops the third item and keeps the first. If nothing matches, nothing
        // is deleted and the call still succeeds.
        SqliteStatement(db,
                        "DELETE FROM voci WHERE seq = (SELECT max(seq) FROM voci WHERE testo = ?4 AND lavoro = "
                        "(SELECT id FROM lavori WHERE utente = ?1 AND ditta = ?2 AND tipo = ?3))",
                        key.utente, key.ditta, key.kind, text)
            .run();
    });
}

bool WorkJournal::clear(const JournalKey &key)
{
    return attempt([&](SqliteDatabase &db) {
        SqliteStatement(db, "DELETE FROM lavori WHERE utente = ?1 AND ditta = ?2 AND tipo = ?3", key.utente, key.ditta,
                        key.kind)
            .run();
    });
}

QList<JournalEntry> WorkJournal::entries(const QString &utente, const QString &ditta)
{
    QList<JournalEntry> found;
    const bool read = attempt([&](SqliteDatabase &db) {
        SqliteStatement work(db, "SELECT id, tipo, dati FROM lavori WHERE utente = ?1 AND ditta = ?2 ORDER BY id",
                             utente, ditta);
        while (work.next()) {
            // Each entry carries the key it was found under, so it can be passed back to begin,
            // append or clear.
            JournalEntry entry{{utente, ditta, work.text(1)}, work.text(2).toUtf8(), {}};
            SqliteStatement items(db, "SELECT testo, riga FROM voci WHERE lavoro = ?1 ORDER BY seq", work.integer(0));
            while (items.next())
                entry.items.append({items.text(0), qint32(items.integer(1))});
            found.append(std::move(entry));
        }
    });
    // Any failure returns an empty list, even if some entries had already been read.
    return read ? found : QList<JournalEntry>();
}

WorkJournal &TerminalJournal()
{
    static std::unique_ptr<WorkJournal> journal;
    const QString file = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                             .filePath(QStringLiteral("lavori-in-corso.sqlite"));
    // The path is worked out on each call. When it differs from the current journal's file, a new
    // journal replaces the old one.
    if (!journal || journal->file() != file)
        journal = std::make_unique<WorkJournal>(file);
    return *journal;
}

QString WorkJournal::untoldProblem()
{
    // std::exchange sets FTold and returns its old value, so only the first call that finds a
    // problem returns it. Later calls return empty while FTold stays set.
    if (FProblem.isEmpty() || std::exchange(FTold, true))
        return {};
    return FProblem;
}
