/*
 * Base of each packing frame: it names the widget, keeps the session, and turns Enter in a scan
 * field into a callback.
 */
#include "TLabrixECommerceFrame.h"

#include "EnterKeyUp.h"
#include "TLabrixECommerceSession.h"

#include <QLineEdit>

TLabrixECommerceFrame::TLabrixECommerceFrame(QWidget *parent, const char *objectName, TLabrixECommerceSession *session)
    : QWidget(parent), FSession(session)
{
    setObjectName(QLatin1String(objectName));
}

void TLabrixECommerceFrame::OnScan(QLineEdit *edit, std::function<void(const QString &)> scan)
{
    OnEnterKeyUp(edit, [edit, scan = std::move(scan)] {
        const QString text = edit->text();
        if (text.isEmpty())
            return;
        // Cleared before scan runs, so the field is already empty when the callback acts.
        edit->clear();
        scan(text);
    });
}
