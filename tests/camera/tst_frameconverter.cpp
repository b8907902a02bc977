#include "FrameConverter.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <mutex>

namespace {

// The camera's frames as the converter gets them: frame n becomes an image n pixels wide. Each
// conversion says when it begins; a held one then waits until the test lets it through, as a
// conversion still under way when the next frames arrive.
class Frames
{
public:
    TFrameConverter::TConversion frame(int n, bool held = false)
    {
        return [this, n, held] {
            FBegun.release();
            // Bounded, so that a test failing before it lets the frame through ends all the same.
            if (held)
                FGate.tryAcquire(1, 10000);
            const std::lock_guard<std::mutex> locked(FLock);
            FConverted.append(n);
            FThreads.append(QThread::currentThread());
            return QImage(n, 1, QImage::Format_RGB32);
        };
    }
    // Waits, without this thread's events, until the conversion offered last has begun.
    [[nodiscard]] bool begun() { return FBegun.tryAcquire(1, 5000); }
    void letThrough() { FGate.release(); }
    QList<int> converted() const
    {
        const std::lock_guard<std::mutex> locked(FLock);
        return FConverted;
    }
    QList<QThread *> threads() const
    {
        const std::lock_guard<std::mutex> locked(FLock);
        return FThreads;
    }

private:
    QSemaphore FBegun;
    QSemaphore FGate;
    mutable std::mutex FLock;
    QList<int> FConverted;
    QList<QThread *> FThreads;
};

} // namespace

// Camera frames become images on the converter's own thread: only the newest frame waits, and
// nothing comes back once the camera has stopped or the converter is gone.
class TestFrameConverter : public QObject
{
    Q_OBJECT

private slots:
    void framesArrivingWhileOneConverts_onlyTheNewestIsConverted_offThisThread()
    {
        Frames frames;
        TFrameConverter converter;
        QList<int> shown;
        connect(&converter, &TFrameConverter::converted, this, [&](const QImage &image) {
            QCOMPARE(QThread::currentThread(), thread());
            shown.append(image.width());
        });
        converter.start();
        converter.offer(frames.frame(1, true));
        QVERIFY(frames.begun());
        for (int n = 2; n <= 5; ++n)
            converter.offer(frames.frame(n));
        frames.letThrough();
        QTRY_VERIFY(!shown.isEmpty() && shown.constLast() == 5);
        QCOMPARE(frames.converted(), (QList<int>{1, 5}));
        // The first image may have been overtaken by the newest before this thread took it.
        QVERIFY(shown == QList<int>{5} || shown == (QList<int>{1, 5}));
        for (QThread *converting : frames.threads())
            QVERIFY(converting != thread());
    }

    void cameraStopped_framesConvertedOrWaitingThenAreNeverShown()
    {
        Frames frames;
        TFrameConverter converter;
        QList<int> shown;
        connect(&converter, &TFrameConverter::converted, this, [&](const QImage &image) { shown.append(image.width()); });
        converter.start();
        converter.offer(frames.frame(1));
        QVERIFY(frames.begun());
        // Once 2 is being converted, 1 is converted and waits for this thread.
        converter.offer(frames.frame(2, true));
        QVERIFY(frames.begun());
        converter.offer(frames.frame(3));
        converter.stop();
        frames.letThrough();
        converter.offer(frames.frame(4));
        // Started again: the frames from now on show.
        converter.start();
        converter.offer(frames.frame(5));
        QTRY_COMPARE(shown, QList<int>{5});
        QCOMPARE(frames.converted(), (QList<int>{1, 2, 5}));
    }

    void converterGoneWhileConverting_waitsForItAndShowsNothing()
    {
        Frames frames;
        QList<int> shown;
        {
            TFrameConverter converter;
            connect(&converter, &TFrameConverter::converted, this, [&](const QImage &image) { shown.append(image.width()); });
            converter.start();
            converter.offer(frames.frame(1));
            QVERIFY(frames.begun());
            converter.offer(frames.frame(2, true));
            QVERIFY(frames.begun());
            frames.letThrough();
        }
        QCOMPARE(frames.converted(), (QList<int>{1, 2}));
        QCoreApplication::sendPostedEvents();
        QVERIFY(shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFrameConverter)
#include "tst_frameconverter.moc"
