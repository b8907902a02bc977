#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

class SqliteDatabase;

// Whose a piece of work is and what it is: one entry at most for each.
struct JournalKey
{
    QString utente;
    QString ditta;
    QString kind;
};

// One element of a journalled list, with the row the list put it at (for lists whose newest
// element does not simply go at the end).
struct JournalItem
{
    QString text;
    qint32 row = 0;

    bool operator==(const JournalItem &) const = default;
};

// A piece of work as the journal holds it: what reopens its screen, and its list in the order
// the elements were added.
struct JournalEntry
{
    JournalKey key;
    QByteArray header;
    QList<JournalItem> items;
};

// The durable journal of the work in progress, in one SQLite file. Each change is its own
// transaction, written through to the disk (synchronous=FULL) before the call returns; a change
// to a list appends or deletes one row, whatever the list's length. A journal that cannot be
// opened, read or written does not stop the work: the call reports false, problem() says why,
// and the next call tries again.
class WorkJournal final
{
public:
    explicit WorkJournal(QString file);
    ~WorkJournal();
    Q_DISABLE_COPY_MOVE(WorkJournal)

    const QString &file() const { return FFile; }

    // Starts the entry of key afresh (an earlier one of the same key is replaced) with header
    // and the elements the list already holds.
    bool begin(const JournalKey &key, const QByteArray &header, const QList<JournalItem> &items = {});
    bool append(const JournalKey &key, const JournalItem &item);
    // Takes out the latest element of the list whose text is text.
    bool remove(const JournalKey &key, const QString &text);
    bool clear(const JournalKey &key);
    // The entries of an operator in a company, oldest first; none when the journal cannot be read.
    QList<JournalEntry> entries(const QString &utente, const QString &ditta);

    // Why the last call failed; empty after a call that succeeded.
    const QString &problem() const { return FProblem; }
    // The problem of the last call the first time one is seen, then empty: the operator hears
    // of a journal that does not work once, not at every scan.
    QString untoldProblem();

private:
    template <class Work>
    bool attempt(Work &&work);
    SqliteDatabase &database();

    QString FFile;
    std::unique_ptr<SqliteDatabase> FDb;
    QString FProblem;
    bool FTold = false;
};

// The terminal's journal, in the per-user data folder: "lavori-in-corso.sqlite". Follows the
// folder should it change (another HOME).
WorkJournal &TerminalJournal();
