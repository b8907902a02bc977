/*
 * Forwards one screen's work to the terminal journal under a key fixed at begin. When there is no
 * key, every call succeeds without writing anything.
 */
#include "JournalledWork.h"

#include "Session.h"

bool JournalledWork::begin(const QByteArray &header, const QList<JournalItem> &items)
{
    const std::shared_ptr<const TSessione> session = CurrentSession();
    if (!session) {
        FKey.reset();
        return true;
    }
    FKey = JournalKey{session->FUtente, session->FDitta, FKind};
    return TerminalJournal().begin(*FKey, header, items);
}

bool JournalledWork::append(const JournalItem &item)
{
    return !FKey || TerminalJournal().append(*FKey, item);
}

bool JournalledWork::remove(const QString &text)
{
    return !FKey || TerminalJournal().remove(*FKey, text);
}

bool JournalledWork::clear()
{
    if (!FKey)
        return true;
    const bool cleared = TerminalJournal().clear(*FKey);
    // The key is dropped even if the delete failed, so later appends write nothing until begin is
    // called again.
    FKey.reset();
    return cleared;
}
