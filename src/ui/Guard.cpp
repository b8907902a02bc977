#include "Guard.h"

#include "ErrorDialog.h"
#include "HttpClient.h"
#include "ScanFeedback.h"
#include "TerminalError.h"

#include <QDebug>

#include <exception>

bool Guarded(const std::function<void()> &handler) noexcept
{
    try {
        handler();
        return true;
    } catch (...) {
        ShowCaughtError();
        return false;
    }
}

namespace {

void report(const QString &text)
{
    // The terminal is ending from outside (its requests were cut short for that): a dialog
    // would only flash before the windows close.
    if (BlockingRequestsAborted())
        qWarning().noquote() << text;
    else
        ShowErrorDialog(text);
}

} // namespace

bool GuardedScan(QWidget *edit, const std::function<void()> &handler) noexcept
{
    bool done = false;
    Guarded([&] {
        ScanInProgress scan(edit);
        done = Guarded(handler);
    });
    return done;
}

void ShowCaughtError() noexcept
{
    ReportScanOutcome(ScanOutcome::Failed);
    try {
        throw;
    } catch (const ETerminalError &e) {
        report(e.text());
    } catch (const std::exception &e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("Errore imprevisto."));
    }
}
