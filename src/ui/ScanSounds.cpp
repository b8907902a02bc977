#include "ScanSounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

// The tones, made on the sounds' thread and played there.
class ScanSoundBank final : public QObject
{
public:
    void load(const QAudioDevice &output)
    {
        // In the order of ScanOutcome.
        const char *const files[] = {"qrc:/sounds/accepted.wav", "qrc:/sounds/notdone.wav", "qrc:/sounds/refused.wav",
                                     "qrc:/sounds/failed.wav"};
        static_assert(std::size(files) == std::tuple_size_v<decltype(effects)>);
        for (std::size_t i = 0; i < std::size(files); ++i) {
            auto *effect = new QSoundEffect(output, this);
            effect->setSource(QUrl(QLatin1String(files[i])));
            effects[i] = effect;
        }
    }

    void play(ScanOutcome outcome)
    {
        QSoundEffect *effect = effects[static_cast<int>(outcome)];
        // A scan made while the last sound still plays starts its own from the beginning.
        for (QSoundEffect *other : effects)
            if (other != effect && other->isPlaying())
                other->stop();
        effect->play();
    }

    std::array<QSoundEffect *, 4> effects{};
};

ScanSounds::ScanSounds(QObject *parent) : QObject(parent)
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return;
    FThread.setObjectName(QStringLiteral("ScanSounds"));
    FBank = new ScanSoundBank;
    FBank->moveToThread(&FThread);
    FThread.start();
    // Made before the first scan can ask for one.
    QMetaObject::invokeMethod(FBank, [bank = FBank, output] { bank->load(output); }, Qt::BlockingQueuedConnection);
}

ScanSounds::~ScanSounds()
{
    if (FBank) {
        // Deleted on their thread while its event loop still runs: a sound hands its audio
        // stream to that loop to delete, which a thread already ending would never do.
        QMetaObject::invokeMethod(FBank, [bank = FBank] { delete bank; }, Qt::BlockingQueuedConnection);
    }
    FThread.quit();
    FThread.wait();
}

void ScanSounds::Play(ScanOutcome outcome)
{
    if (FBank)
        QMetaObject::invokeMethod(FBank, [bank = FBank, outcome] { bank->play(outcome); }, Qt::QueuedConnection);
}

QSoundEffect *ScanSounds::Effect(ScanOutcome outcome) const
{
    return FBank ? FBank->effects[static_cast<int>(outcome)] : nullptr;
}
