/*
 * Checks TFrameDecoder, whose offer takes a frame, reads it away from the calling thread and emits
 * decoded on the thread that owns the decoder. The duration given to its constructor is the
 * interval within which offered frames collapse to the newest. TFakeCameraSource plays frames
 * through frameReady, which the first test connects to offer. Other tests hold up the global
 * thread pool, switch the layout between offers, or destroy the decoder mid-decode, and the
 * decoder must still deliver only what belongs.
 */
#include "BarcodeImage.h"
#include "FakeCameraSource.h"
#include "FrameDecoder.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <chrono>

using namespace std::chrono_literals;

// Declaring the type here and registering it at 464 lets QSignalSpy keep TDecodedBarcode in a
// QVariant and lets value<> get it back.
Q_DECLARE_METATYPE(TDecodedBarcode)

// Frames from the camera are read in the background and the codes come back on this thread.
class TestFrameDecoder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<TDecodedBarcode>(); }

    void cameraPlayingACode_isReadOnThePoolAndReportedHere()
    {
        // The camera repeats the frame every 20 ms against a 50 ms interval, so several frames
        // arrive per decode. Two reads therefore take more than one interval.
        TFakeCameraSource camera({MakeBarcodeFrame(QStringLiteral("XYZ7654321"), false)}, 20ms);
        TFrameDecoder decoder(nullptr, 50ms);
        QStringList read;
        connect(&camera, &ICameraSource::frameReady, &decoder, &TFrameDecoder::offer);
        connect(&decoder, &TFrameDecoder::decoded, this, [&](const TDecodedBarcode &code) {
            QCOMPARE(QThread::currentThread(), thread());
            read.append(code.text);
        });
        camera.start();
        QTRY_VERIFY(read.size() >= 2);
        QCOMPARE(read.first(), QStringLiteral("XYZ7654321"));
        camera.stop();
    }

    void globalPoolTakenByAPrintWaitingForTheHost_framesStillDecode()
    {
        // Drawn first: Qt's painter blends large images on the shared pool too.
        const QImage frame = MakeBarcodeFrame(QStringLiteral("ABC123456"), false);
        // A one-core hand-held: the shared pool's only thread waits for the host's answer.
        QThreadPool *shared = QThreadPool::globalInstance();
        // The pool is cut to one thread and filled with a task that blocks on the semaphore. A
        // decode queued on the global pool would then never run, and the QTRY below would time
        // out.
        const int threads = shared->maxThreadCount();
        shared->setMaxThreadCount(1);
        QSemaphore hostAnswered;
        shared->start([&hostAnswered] { hostAnswered.acquire(); });
        TFrameDecoder decoder(nullptr, 0ms);
        // The guard frees the blocked task and restores the thread count on every exit, including
        // a failed QTRY that returns early. It is declared after the decoder, so it runs before
        // the decoder is destroyed.
        const auto answer = qScopeGuard([&] {
            hostAnswered.release();
            shared->waitForDone();
            shared->setMaxThreadCount(threads);
        });
        QSignalSpy spy(&decoder, &TFrameDecoder::decoded);
        decoder.offer(frame);
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).value<TDecodedBarcode>().text, QStringLiteral("ABC123456"));
    }

    void framesArrivingFasterThanTheInterval_onlyTheNewestIsDecoded()
    {
        TFrameDecoder decoder(nullptr, 100ms);
        QSignalSpy spy(&decoder, &TFrameDecoder::decoded);
        decoder.reset();
        // Three QR frames are offered back to back, all within one 100 ms interval.
        for (const char *text : {"AAA111111", "BBB222222", "CCC333333"})
            decoder.offer(MakeBarcodeFrame(QString::fromLatin1(text), true));
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).value<TDecodedBarcode>().text, QStringLiteral("CCC333333"));
        QVERIFY(spy.at(0).at(0).value<TDecodedBarcode>().qr);
        // Three intervals pass with no further signal, so the first two frames were dropped, not
        // just delayed.
        QTest::qWait(300); // nothing queued behind it
        QCOMPARE(spy.size(), 1);
    }

    void layoutChosenBeforeTheDecode_isTheOneUsed()
    {
        TFrameDecoder decoder(nullptr, 0ms);
        QSignalSpy spy(&decoder, &TFrameDecoder::decoded);
        decoder.setLayout(TFocusLayout::Barcode);
        decoder.offer(MakeBarcodeFrame(QStringLiteral("QRC1234567"), false));
        QTRY_COMPARE(spy.size(), 1);
        // The same plain barcode frame offered under the QR layout must give nothing. decoding()
        // turning false shows the decode ended, and the extra wait leaves room for a late signal.
        decoder.setLayout(TFocusLayout::QrCode);
        decoder.offer(MakeBarcodeFrame(QStringLiteral("QRC1234567"), false));
        QTRY_VERIFY(!decoder.decoding());
        QTest::qWait(50);
        QCOMPARE(spy.size(), 1);
    }

    void decoderGoneWhileDecoding_deliversNothing()
    {
        QStringList read;
        {
            TFrameDecoder decoder(nullptr, 0ms);
            connect(&decoder, &TFrameDecoder::decoded, this, [&](const TDecodedBarcode &code) { read.append(code.text); });
            decoder.offer(MakeBarcodeFrame(QStringLiteral("ABC123456"), false));
            // The decoder is destroyed while its decode is still running, and the wait then gives
            // any queued delivery time to arrive.
            QVERIFY(decoder.decoding());
        }
        QTest::qWait(50);
        QVERIFY(read.isEmpty());
    }

    void stoppedCamera_sendsNoFrames()
    {
        TFakeCameraSource camera({MakeBarcodeFrame(QStringLiteral("ABC123456"), false)}, 10ms);
        QSignalSpy spy(&camera, &ICameraSource::frameReady);
        // A frame fed before start is allowed. After stop, the torch reads off and the frame count
        // must stay put for five 10 ms periods.
        camera.feed(QImage(4, 4, QImage::Format_RGB32));
        camera.start();
        camera.setTorch(true);
        QTRY_VERIFY(!spy.isEmpty());
        camera.stop();
        QVERIFY(!camera.torch());
        const auto seen = spy.size();
        QTest::qWait(50);
        QCOMPARE(spy.size(), seen);
    }
};

QTEST_GUILESS_MAIN(TestFrameDecoder)
#include "tst_framedecoder.moc"
