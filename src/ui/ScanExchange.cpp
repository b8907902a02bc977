/*
 * Decides whether the host took a scan: a successful answer passes; otherwise the edit is cleared
 * and the host's message, or a text of the terminal's own, is shown.
 */
#include "ScanExchange.h"

#include "Session.h"
#include "TTermInfoForm.h"

#include <QLineEdit>

QString NoAnswerText()
{
    const std::shared_ptr<const TSessione> session = CurrentSession();
    // With no company chosen, the operator is told to pick one first.
    if (!session || session->FDitta.isEmpty())
        return QStringLiteral("Nessuna ditta selezionata: scegliere la ditta dal menu (Cambio ditta) e ripetere la lettura.");
    return QStringLiteral("Nessuna risposta dal server: ripetere la lettura.");
}

bool ScanAccepted(const TResponse *answer, QLineEdit *edit, QWidget *frame, const ShowRefusal &show)
{
    if (answer && answer->isSuccess())
        return true;
    // A missing answer has already failed the scan in PostScan.
    if (answer)
        ReportScanOutcome(ScanOutcome::Refused);
    edit->clear();
    const QString text = answer ? answer->FMessaggio : NoAnswerText();
    if (show)
        show(frame, text);
    else
        ShowInfoMessage(frame, text);
    return false;
}
