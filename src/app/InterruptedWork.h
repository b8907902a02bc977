#pragma once

#include "ModalResult.h"
#include "WorkJournal.h"

#include <QList>

class QWidget;

// The work an earlier run of the terminal ended without sending (a crash, a power loss), offered
// back after each login and change of company: the operator's own work for that company, as the
// journal held it at that moment, one piece at a time. Taken up, its screen reopens with its
// list; declined, it is cleared. Other operators' and companies' work waits for its owners.
class InterruptedWork final
{
public:
    explicit InterruptedWork(QWidget *menu);
    Q_DISABLE_COPY_MOVE(InterruptedWork)

    // Asks about the next piece of work, unless a question is already up.
    void offerNext();

private:
    void takeSnapshot();
    void answered(const JournalEntry &entry, TModalResult result);

    QWidget *FMenu;
    QList<JournalEntry> FPending;
    bool FAsking = false;
};
