/*
 * Offers back the journal's interrupted work for the logged-in operator and company. On every
 * session change takeSnapshot keeps only the entries whose kind the table in kindOf knows;
 * offerNext then asks about one entry at a time. In answered, a yes reopens that entry's screen
 * and stops, leaving the rest for a later offerNext, while a no clears the entry from the journal
 * and moves straight on to the next one.
 */
#include "InterruptedWork.h"

#include "Localisation.h"
#include "Session.h"
#include "Situations.h"
#include "TControlloPalletMainForm.h"
#include "TFormScan.h"
#include "TLabrixECommerceForm.h"
#include "TLabrixECommerceSession.h"
#include "TTermInfoForm.h"

#include <QWidget>

namespace {

// A kind of work the journal holds: how the offer names it, and how it is taken up again.
struct KindOfWork
{
    // Compared by value with the entry's kind in kindOf.
    const QString &lavoro;
    QString (*descrivi)(const JournalEntry &);
    void (*riprendi)(QWidget *menu, const JournalEntry &);
};

template <class Screen>
void reopen(QWidget *menu, const JournalEntry &entry)
{
    // Parented to the menu, which owns the screen it opens.
    auto *screen = new Screen(menu);
    screen->Riprendi(entry);
    screen->show();
}

const KindOfWork *kindOf(const JournalEntry &entry)
{
    // Built once; the last kind reopens through TFormScan's own function rather than reopen.
    static const KindOfWork kinds[] = {
        {TControlloPalletMainForm::lavoro, &TControlloPalletMainForm::DescriviLavoro,
         &reopen<TControlloPalletMainForm>},
        {TLabrixECommerceSession::lavoro, &TLabrixECommerceSession::DescriviLavoro, &reopen<TLabrixECommerceForm>},
        {TFormScan::lavoro, &TFormScan::DescriviLavoro, &TFormScan::Riprendi},
    };
    for (const KindOfWork &kind : kinds)
        if (kind.lavoro == entry.key.kind)
            return &kind;
    // takeSnapshot keeps only entries found here, so offerNext and answered can dereference the
    // result without checking.
    return nullptr;
}

} // namespace

InterruptedWork::InterruptedWork(QWidget *menu) : FMenu(menu)
{
    OnSessionChange(menu, [this] { takeSnapshot(); });
}

void InterruptedWork::takeSnapshot()
{
    // Cleared first, so a logout or a session with no operator leaves nothing to offer.
    FPending.clear();
    const std::shared_ptr<const TSessione> session = CurrentSession();
    if (!session || session->FUtente.isEmpty())
        return;
    // Taken now, before any screen of this login journals work of its own.
    for (JournalEntry &entry : TerminalJournal().entries(session->FUtente, session->FDitta))
        if (kindOf(entry))
            FPending.append(std::move(entry));
}

void InterruptedWork::offerNext()
{
    if (FAsking || FPending.isEmpty())
        return;
    // Removed before asking, so each piece is offered at most once per snapshot.
    const JournalEntry entry = FPending.takeFirst();
    const QString work = kindOf(entry)->descrivi(entry);
    FAsking = true;
    AskYesNo(FMenu,
             TranslateFormat(Situazioni::MainForm, 74, {work},
                             QStringLiteral("Lavoro interrotto e non inviato: %1. Riprenderlo?").arg(work)),
             false, [this, entry](TModalResult result) { answered(entry, result); });
}

void InterruptedWork::answered(const JournalEntry &entry, TModalResult result)
{
    FAsking = false;
    if (result == mrYes) {
        // The rest is offered when the menu is back in front.
        kindOf(entry)->riprendi(FMenu, entry);
        return;
    }
    // Declined work is cleared and the next piece asked about at once.
    TerminalJournal().clear(entry.key);
    offerNext();
}
