#pragma once

#include "WorkJournal.h"

#include <QStringList>

// What the terminal's journal holds for mario's work in company D01: every element's text, entry
// by entry, oldest first.
inline QStringList JournalledTexts()
{
    QStringList texts;
    for (const JournalEntry &entry : TerminalJournal().entries(QStringLiteral("mario"), QStringLiteral("D01")))
        for (const JournalItem &item : entry.items)
            texts.append(item.text);
    return texts;
}
