#include "ErrorDialogs.h"
#include "ScanSounds.h"

#include <QApplication>
#include <QFile>
#include <QSoundEffect>
#include <QTest>
#include <QtEndian>

// The scan sounds ship inside the program and play without anything else installed; a
// machine without an audio output plays nothing and says nothing.
class TestScanSounds : public QObject
{
    Q_OBJECT

private slots:
    void sounds_areShortPcmTonesInsideTheProgram_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("accepted") << ":/sounds/accepted.wav";
        QTest::newRow("nothing done") << ":/sounds/notdone.wav";
        QTest::newRow("refused") << ":/sounds/refused.wav";
        QTest::newRow("failed") << ":/sounds/failed.wav";
    }
    void sounds_areShortPcmTonesInsideTheProgram()
    {
        QFETCH(QString, file);
        QFile wav(file);
        QVERIFY(wav.open(QIODevice::ReadOnly));
        const QByteArray bytes = wav.readAll();
        QVERIFY(bytes.size() > 44);
        QCOMPARE(bytes.left(4), QByteArray("RIFF"));
        QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
        QCOMPARE(u16(20), quint16(1)); // PCM: played as it is, no decoder needed
        const quint32 bytesPerSecond = u32(28);
        const quint32 dataBytes = u32(40);
        const double seconds = double(dataBytes) / bytesPerSecond;
        // Short enough to be over before the next scan, long enough to be heard.
        QVERIFY2(seconds >= 0.05 && seconds <= 0.5, qPrintable(QString::number(seconds)));
    }

    void play_everyOutcome_withOrWithoutAudioOutput()
    {
        const ScanOutcome everyOutcome[] = {ScanOutcome::Accepted, ScanOutcome::NotDone, ScanOutcome::Refused,
                                            ScanOutcome::Failed};
        ScanSounds sounds;
        if (sounds.HasOutput()) {
            for (const ScanOutcome outcome : everyOutcome)
                QTRY_COMPARE(sounds.Effect(outcome)->status(), QSoundEffect::Ready);
        } else {
            QCOMPARE(sounds.Effect(ScanOutcome::Accepted), nullptr);
        }
        for (const ScanOutcome outcome : everyOutcome)
            sounds.Play(outcome);
        if (sounds.HasOutput()) {
            // The last one asked for plays; the ones before were stopped for it. They play on the
            // sounds' own thread, in the order asked.
            QTRY_VERIFY(sounds.Effect(ScanOutcome::Failed)->isPlaying());
            QVERIFY(!sounds.Effect(ScanOutcome::Accepted)->isPlaying());
        }
        QVERIFY(!visibleErrorDialog());
    }
};

QTEST_MAIN(TestScanSounds)
#include "tst_scansounds.moc"
