#include "NetworkWait.h"

#include "TAttesaReteForm.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>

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
    // The window the scanner typed into, over which the wait opens.
    const QPointer<QWidget> owner = QApplication::activeWindow();
    TAttesaReteForm form(owner, request.deadline());
    form.refresh(request.lastFailure());
    QObject::connect(&form, &TAttesaReteForm::giveUpAsked, &form, [&request] { request.giveUp(); });
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, &form, [&] { form.refresh(request.lastFailure()); });
    ticks.start(refreshMs);
    // A thread of their own: the tries must not queue behind background requests held by a slow
    // host on their pool.
    const std::unique_ptr<QThread> tries(QThread::create([&request] { request.retry(); }));
    QObject::connect(tries.get(), &QThread::finished, &form, &TAttesaReteForm::finish);
    tries->start();
    // The one event loop of a request: the window must paint and take "Rinuncia" while the tries
    // run, and being modal it lets no other input through to start a second exchange.
    form.exec();
    // The application ending leaves the loop early: the tries stop and are waited for (a try
    // already on its way is cut short by the ending too).
    request.giveUp();
    tries->wait();
    // Not every window system gives the keyboard back to the window beneath: the step's edit
    // must have it again for the next scan.
    form.hide();
    if (owner)
        owner->activateWindow();
}
