/*
 * Wraps the SQLite C API. A database object owns the connection, statements borrow it to prepare,
 * bind and step, and a transaction object brackets work on it. Every failure becomes an
 * ESqliteError through SqliteDatabase::fail, whose text names the file, the step and SQLite's
 * message.
 */
#include "Sqlite.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

SqliteDatabase::SqliteDatabase(const QString &path) : FPath(QDir::toNativeSeparators(path))
{
    // The folder is created first, since SQLITE_OPEN_CREATE makes the file but not missing
    // folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails. Its message is read before the
        // handle is closed, and sqlite3_close on a null handle does nothing.
        const QString reason = FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(FDb);
        throw ESqliteError(QStringLiteral("Database %1: impossibile aprirlo (%2)").arg(FPath, reason));
    }
    // Another program reading the file (sqlite3 on the command line) must not make requests fail at once.
    sqlite3_busy_timeout(FDb, 5000);
    // Foreign keys are off by default in each SQLite connection, so they are turned on for this
    // one.
    exec("PRAGMA foreign_keys = ON");
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(FDb);
}

void SqliteDatabase::exec(const char *sql)
{
    if (sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("esecuzione");
}

void SqliteDatabase::fail(const char *doing) const
{
    throw ESqliteError(QStringLiteral("Database %1, %2: %3")
                           .arg(FPath, QLatin1StringView(doing), QString::fromUtf8(sqlite3_errmsg(FDb))));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(FStmt);
}

void SqliteStatement::prepare(const char *sql)
{
    if (sqlite3_prepare_v2(FDb.handle(), sql, -1, &FStmt, nullptr) != SQLITE_OK)
        FDb.fail("preparazione di una richiesta");
}

void SqliteStatement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is freed on return.
    if (sqlite3_bind_text(FStmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        FDb.fail("preparazione di una richiesta");
}

void SqliteStatement::bindInteger(int index, qint64 value)
{
    if (sqlite3_bind_int64(FStmt, index, value) != SQLITE_OK)
        FDb.fail("preparazione di una richiesta");
}

void SqliteStatement::bind(int index, double value)
{
    if (sqlite3_bind_double(FStmt, index, value) != SQLITE_OK)
        FDb.fail("preparazione di una richiesta");
}

bool SqliteStatement::next()
{
    switch (sqlite3_step(FStmt)) {
    case SQLITE_ROW: return true;
    case SQLITE_DONE: return false;
    default: FDb.fail("esecuzione di una richiesta");
    }
}

QString SqliteStatement::text(int column) const
{
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(FStmt, column));
    // A NULL column gives a null QString; the byte count keeps any zero bytes inside the text.
    return utf8 ? QString::fromUtf8(utf8, sqlite3_column_bytes(FStmt, column)) : QString();
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(FStmt, column);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(FStmt);
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(FStmt, column));
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(FStmt, column);
}

SqliteTransaction::SqliteTransaction(SqliteDatabase &db) : FDb(db)
{
    // IMMEDIATE takes the write lock at the start, so any wait on another writer happens here,
    // under the busy timeout, and not midway.
    FDb.exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    // The result is ignored because a destructor must not throw, and this may run while an
    // exception unwinds.
    if (FOpen)
        sqlite3_exec(FDb.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    FDb.exec("COMMIT");
    // Cleared only after COMMIT succeeds; if COMMIT throws, the destructor still rolls back.
    FOpen = false;
}
