#pragma once

#include "WorkJournal.h"

#include <optional>

// One screen's piece of work in the terminal's journal: begun for the operator and company
// logged in at that moment, so that a later change of company does not move it.
class JournalledWork final
{
public:
    explicit JournalledWork(QString kind) : FKind(std::move(kind)) {}

    // Each returns false when the journal was not written. Nothing is journalled while nobody is
    // logged in (there would be nobody to offer the work to) or before the work has begun.
    bool begin(const QByteArray &header, const QList<JournalItem> &items = {});
    bool append(const JournalItem &item);
    bool remove(const QString &text);
    // The work was sent or discarded: nothing is left to take up again.
    bool clear();

private:
    QString FKind;
    std::optional<JournalKey> FKey;
};
