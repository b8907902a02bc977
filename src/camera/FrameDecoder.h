#pragma once

#include "FrameDecode.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <chrono>
#include <memory>
#include <optional>

class QTimer;

// Reads codes from camera frames on a thread of its own, one decode at a time and at most one
// every interval (counted from the end of the previous decode). Only the newest frame offered
// is kept, so a slow decoder never builds a backlog. Each decode works on its own copy of the
// frame and the layout of the moment; its result comes back on this object's thread, and not
// at all once the object is gone.
class TFrameDecoder final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultInterval{200};

    explicit TFrameDecoder(QObject *parent = nullptr, std::chrono::milliseconds interval = DefaultInterval);
    // Waits for a decode still running: it is short and never waits for this thread.
    ~TFrameDecoder() override;

    void setLayout(TFocusLayout layout) { FLayout = layout; }
    TFocusLayout layout() const { return FLayout; }

    void offer(const QImage &frame);
    // Forgets the waiting frame and counts the interval from now (the camera has just started
    // or stopped).
    void reset();
    bool decoding() const { return FDecoding; }

signals:
    void decoded(const TDecodedBarcode &code);

private:
    void startWhenDue();
    void finished();

    const std::chrono::milliseconds FInterval;
    TFocusLayout FLayout = TFocusLayout::Barcode;
    bool FDecoding = false;
    QImage FPending;
    QElapsedTimer FLastScan;
    QTimer *FWait;
    // What this thread and the decode task share: it crosses only under one lock of all the
    // decoders (held just to move a frame or a result in or out), so the hand-over does not rest
    // on the thread pool's internals alone, which ThreadSanitizer cannot see into.
    struct Exchange
    {
        QImage focus;
        std::optional<TDecodedBarcode> code;
    };
    std::shared_ptr<Exchange> FExchange;
    // Not the global pool: prints and host requests wait there for the host, and on a one-core
    // hand-held they would hold the scanner up for as long. One thread, as one decode runs at a
    // time.
    QThreadPool FPool;
    QFutureWatcher<void> *FWatcher;
};
