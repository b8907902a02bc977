#include "Guard.h"

#include "ErrorDialog.h"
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

void ShowCaughtError() noexcept
{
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
