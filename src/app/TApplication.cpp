#include "TApplication.h"

#include "ErrorDialog.h"
#include "TerminalError.h"
#include "Version.h"

#include <exception>

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(ApplicationName());
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ETerminalError &e) {
        ShowErrorDialog(e.text());
    } catch (const std::exception &e) {
        ShowErrorDialog(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorDialog(QStringLiteral("Errore imprevisto."));
    }
    // The handler did receive the event; it failed, and the dialog has said so.
    return true;
}
