#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

// Tells the parent when a part of the start-up was done, on the steady clock every process shares.
inline void ReportMoment(const char *what, std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now())
{
    std::printf("moment %lld %s\n", static_cast<long long>(std::chrono::nanoseconds(at.time_since_epoch()).count()),
                what);
}

// Waits, running the event loop, until a window has been painted and its backing store flushed
// (the update that paints it flushes it before the loop takes the next event), then tells the
// parent when on the machine's steady clock, which every process shares.
class FirstPaint final : public QObject
{
public:
    explicit FirstPaint(QWidget *window) { window->installEventFilter(this); }

    void waitAndReport()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!FPainted) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "the window was never painted\n");
                std::exit(1);
            }
        }
        ReportMoment("painted", FPaintedAt);
        std::fflush(stdout);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Timed when the loop takes its next event after the paint and its flush: ahead of
        // anything the paint itself queued, but not of the paint.
        if (event->type() == QEvent::Paint && !FPaintSeen) {
            FPaintSeen = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return QObject::eventFilter(watched, event);
    }
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        FPaintedAt = std::chrono::steady_clock::now();
        FPainted = true;
        return true;
    }

private:
    bool FPaintSeen = false;
    bool FPainted = false;
    std::chrono::steady_clock::time_point FPaintedAt;
};
