#pragma once

#include "TerminalError.h"

#include <QString>
#include <QtGlobal>

#include <concepts>

struct sqlite3;
struct sqlite3_stmt;

// A failure of a SQLite database: the text names the database file and SQLite's reason.
class ESqliteError final : public ETerminalError
{
public:
    using ETerminalError::ETerminalError;
};

// One connection to a SQLite file, created when missing. Used from one thread at a time.
class SqliteDatabase final
{
public:
    explicit SqliteDatabase(const QString &path);
    ~SqliteDatabase();
    Q_DISABLE_COPY_MOVE(SqliteDatabase)

    // Runs SQL text that binds nothing and returns no rows (several statements allowed).
    void exec(const char *sql);

    sqlite3 *handle() const { return FDb; }
    const QString &path() const { return FPath; }
    [[noreturn]] void fail(const char *doing) const;

private:
    QString FPath;
    sqlite3 *FDb = nullptr;
};

// One prepared statement with its parameters bound in order (?1, ?2, ...).
class SqliteStatement final
{
public:
    template <class... Args>
    SqliteStatement(SqliteDatabase &db, const char *sql, const Args &...args) : FDb(db)
    {
        prepare(sql);
        int index = 0;
        (bind(++index, args), ...);
    }
    ~SqliteStatement();
    Q_DISABLE_COPY_MOVE(SqliteStatement)

    // Steps to the next row: false when there is none left.
    bool next();
    // Runs a statement that returns no rows.
    void run() { while (next()) {} }

    QString text(int column) const;
    qint64 integer(int column) const;
    int columnCount() const;
    // The column's name, or its alias ("AS ...").
    QString columnName(int column) const;
    double real(int column) const;

private:
    void prepare(const char *sql);
    void bind(int index, const QString &value);
    void bind(int index, const char *value) { bind(index, QString::fromUtf8(value)); }
    void bind(int index, std::integral auto value) { bindInteger(index, qint64(value)); }
    void bindInteger(int index, qint64 value);
    void bind(int index, double value);

    SqliteDatabase &FDb;
    sqlite3_stmt *FStmt = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when left without commit(), by an error or a refusal.
class SqliteTransaction final
{
public:
    explicit SqliteTransaction(SqliteDatabase &db);
    ~SqliteTransaction();
    Q_DISABLE_COPY_MOVE(SqliteTransaction)

    void commit();

private:
    SqliteDatabase &FDb;
    bool FOpen = true;
};
