#pragma once

#include <QObject>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

// The terminal's boundary with Qt. Every handler the terminal gives Qt (a click, the Enter of
// a scan, a dialog's callback, a timer, a result handed back from a background task) runs
// inside Guarded: an error it raises is shown in the error dialog and stops there, so no
// exception ever travels through Qt's own code, and the application goes on with every screen
// as it was (a scanned code stays in its edit).

// Runs handler; an error it raises is shown in the error dialog. False when it raised.
bool Guarded(const std::function<void()> &handler) noexcept;

// Runs the handler of a scan made in edit, guarded, as one scan (ScanInProgress). An error it
// raises fails the scan and is shown while the scan is still open: the error dialog knows which
// scan it ends, and leaves the scanner's keys to its edit (ErrorDialog.h).
bool GuardedScan(QWidget *edit, const std::function<void()> &handler) noexcept;

// Shows the error being handled in the error dialog; only inside a catch block. Inside a scan
// it fails the scan first, so that the dialog opens over the failure's flash.
void ShowCaughtError() noexcept;

// handler as a slot for connect, QTimer::singleShot or QMetaObject::invokeMethod: called with
// as many of the signal's arguments as it takes, inside Guarded.
template <class Handler>
auto GuardedSlot(Handler handler)
{
    return [handler = std::move(handler)]<class... Args>(Args &&...args)
        requires std::invocable<const Handler &, Args...>
    {
        Guarded([&] { std::invoke(handler, std::forward<Args>(args)...); });
    };
}

// receiver's method as a guarded slot.
template <class Receiver, class Result, class... Params>
auto GuardedSlot(Receiver *receiver, Result (Receiver::*method)(Params...))
{
    return GuardedSlot([receiver, method](Params... args) { (receiver->*method)(std::forward<Params>(args)...); });
}

// Runs handler, guarded, each time control (a button, a touchable label) is clicked. handler
// is a method of receiver or any callable; it lives as long as receiver.
template <class Control, class Receiver, class Handler>
QMetaObject::Connection ConnectClick(Control *control, Receiver *receiver, Handler handler)
{
    if constexpr (std::is_member_function_pointer_v<Handler>)
        return QObject::connect(control, &Control::clicked, receiver, GuardedSlot(receiver, handler));
    else
        return QObject::connect(control, &Control::clicked, receiver, GuardedSlot(std::move(handler)));
}
