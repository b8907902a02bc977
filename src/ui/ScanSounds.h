#pragma once

#include "ScanFeedback.h"

#include <QObject>

#include <array>

class QSoundEffect;

// The scan sounds through Qt Multimedia: four short tones shipped inside the program, loaded
// once when the player is made, so that playing one is only starting it. A machine without an
// audio output gets a player that stays silent, with no error shown.
class ScanSounds final : public QObject, public IScanSoundPlayer
{
    Q_OBJECT

public:
    explicit ScanSounds(QObject *parent = nullptr);
    ~ScanSounds() override;

    void Play(ScanOutcome outcome) override;

    // False on a machine without an audio output.
    bool HasOutput() const { return FEffects[0] != nullptr; }
    // The sound of an outcome, or null without an audio output; for the benchmark.
    QSoundEffect *Effect(ScanOutcome outcome) const { return FEffects[static_cast<int>(outcome)]; }

private:
    std::array<QSoundEffect *, 4> FEffects{};
};
