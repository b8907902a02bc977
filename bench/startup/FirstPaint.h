#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

// Tells the parent when a part of the start-up was done, on the steady clock every process shares.
inline void ReportMoment(const char *what)
{
    const auto at = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("moment %lld %s\n", static_cast<long long>(std::chrono::nanoseconds(at).count()), what);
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
        ReportMoment("painted");
        std::fflush(stdout);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            FPainted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool FPainted = false;
};
