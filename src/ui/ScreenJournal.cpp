/*
 * Wraps a JournalledWork so that each of its writes reports through tellProblem: a write that
 * returns false looks up the journal's untold problem and, when there is one, passes a translated
 * warning to the tell callback. The first constructor's callback shows it in the screen's info
 * message panel.
 */
#include "ScreenJournal.h"

#include "Localisation.h"
#include "Situations.h"
#include "TTermInfoForm.h"

ScreenJournal::ScreenJournal(QWidget *screen, QString kind)
    : ScreenJournal([screen](const QString &text) { ShowInfoMessage(screen, text); }, std::move(kind))
{
}

void ScreenJournal::begin(const QByteArray &header, const QList<JournalItem> &items)
{
    tellProblem(FWork.begin(header, items));
}

void ScreenJournal::append(const JournalItem &item)
{
    tellProblem(FWork.append(item));
}

void ScreenJournal::remove(const QString &text)
{
    tellProblem(FWork.remove(text));
}

void ScreenJournal::clear()
{
    tellProblem(FWork.clear());
}

void ScreenJournal::tellProblem(bool written)
{
    if (written)
        return;
    const QString problem = TerminalJournal().untoldProblem();
    if (!problem.isEmpty())
        FTell(TranslateFormat(Situazioni::MainForm, 72, {problem},
                              QStringLiteral("Il lavoro non viene salvato sul terminale e non potrà essere "
                                             "ripreso dopo un'interruzione: %1")
                                  .arg(problem)));
}
