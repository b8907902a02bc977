#include "ScanSounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

ScanSounds::ScanSounds(QObject *parent) : QObject(parent)
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return;
    // In the order of ScanOutcome.
    const char *const files[] = {"qrc:/sounds/accepted.wav", "qrc:/sounds/notdone.wav", "qrc:/sounds/refused.wav",
                                 "qrc:/sounds/failed.wav"};
    static_assert(std::size(files) == std::tuple_size_v<decltype(FEffects)>);
    for (std::size_t i = 0; i < std::size(files); ++i) {
        auto *effect = new QSoundEffect(output, this);
        effect->setSource(QUrl(QLatin1String(files[i])));
        FEffects[i] = effect;
    }
}

ScanSounds::~ScanSounds() = default;

void ScanSounds::Play(ScanOutcome outcome)
{
    QSoundEffect *effect = Effect(outcome);
    if (!effect)
        return;
    // A scan made while the last sound still plays starts its own from the beginning.
    for (QSoundEffect *other : FEffects)
        if (other != effect && other->isPlaying())
            other->stop();
    effect->play();
}
