#include "ErrorDialog.h"

#include "DisplayLines.h"
#include "ScanFeedback.h"

#include <QMessageBox>

void ShowErrorDialog(const QString &text)
{
    // No parent: the screen that failed may be closing, and the error must outlive it.
    auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Errore"), DisplayLines(text), QMessageBox::Ok);
    box->setObjectName(QStringLiteral("ErrorDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    FlashWithLastScan(box);
}
