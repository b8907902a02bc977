#include "Guard.h"

#include "ErrorDialog.h"
#include "ScanFeedback.h"
#include "TerminalError.h"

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
        ShowErrorDialog(e.text());
    } catch (const std::exception &e) {
        ShowErrorDialog(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorDialog(QStringLiteral("Errore imprevisto."));
    }
}
