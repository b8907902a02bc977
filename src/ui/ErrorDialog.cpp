#include "ErrorDialog.h"

#include "HandHeld.h"
#include "DisplayLines.h"
#include "KeyboardHandOn.h"
#include "MessagePanel.h"
#include "ScanFeedback.h"

#include <QLineEdit>
#include <QMessageBox>

void ShowErrorDialog(const QString &text)
{
    // The edit the keys go to: the scan's own, or the step's beneath the input dialog the scan
    // was typed into (a floor), which has closed. The failed code there is kept selected
    // (FailedCode.h).
    QWidget *holder = KeyboardHolder(qobject_cast<QLineEdit *>(CurrentScanEdit().data()));
    // A failed scan's error asks nothing, as a refusal's message: on the hand-held it stands in
    // the same panel, under the scans that go on.
    if (MessagePanel *panel = holder ? MessagePanel::Of(holder) : nullptr) {
        panel->add(holder->window(), TMessageKind::Error, text);
        return;
    }
    // No parent: the screen that failed may be closing, and the error must outlive it.
    auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Errore"), DisplayLines(text), QMessageBox::Ok);
    box->setObjectName(QStringLiteral("ErrorDialog"));
    SetTouchButtons(box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (holder)
        LeaveKeyboardTo(box, holder);
    else
        box->setWindowModality(Qt::ApplicationModal);
    box->show();
    FlashWithLastScan(box);
}
