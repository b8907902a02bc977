#include "NetworkWait.h"

#include "BackgroundRequest.h"
#include "TAttesaReteForm.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Often enough for a countdown of whole seconds to step evenly.
constexpr int refreshMs = 200;
} // namespace

NetworkWait::NetworkWait()
    : FPrevious(SetNetworkWait(this))
{
}

NetworkWait::~NetworkWait()
{
    SetNetworkWait(FPrevious);
}

void NetworkWait::waitFor(IUnsentRequest &request)
{
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    TAttesaReteForm form(owner, request.deadline());
    form.refresh(request.lastFailure());
    QObject::connect(&form, &TAttesaReteForm::giveUpAsked, &form, [&request] { request.giveUp(); });
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, &form, [&] { form.refresh(request.lastFailure()); });
    ticks.start(refreshMs);
    QFutureWatcher<void> tries;
    QObject::connect(&tries, &QFutureWatcherBase::finished, &form, &TAttesaReteForm::finish);
    tries.setFuture(QtConcurrent::run(BackgroundRequestPool(), [&request] { request.retry(); }));
    // The one event loop of a request: the window must paint and take "Rinuncia" while the tries
    // run, and being modal it lets no other input through to start a second exchange.
    if (!tries.isFinished())
        form.exec();
    // The application ending leaves the loop early: the tries stop and are waited for (a try
    // already on its way is cut short by the ending too).
    request.giveUp();
    tries.waitForFinished();
}
