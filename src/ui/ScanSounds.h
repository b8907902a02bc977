#pragma once

#include "ScanFeedback.h"

#include <QObject>
#include <QThread>

#include <array>

class QSoundEffect;
class ScanSoundBank;

// The scan sounds through Qt Multimedia: four short tones shipped inside the program, loaded
// once when the player is made, so that playing one is only starting it. They play on a thread
// of their own: starting a tone opens an audio stream, which held the screen about 0.6 ms a
// scan with PulseAudio, while the next step waited to be painted. A machine without an audio
// output gets a player that stays silent, with no error shown and no thread.
class ScanSounds final : public QObject, public IScanSoundPlayer
{
    Q_OBJECT

public:
    explicit ScanSounds(QObject *parent = nullptr);
    ~ScanSounds() override;

    // Asks the sounds' thread to play the outcome's tone, and returns at once.
    void Play(ScanOutcome outcome) override;

    // False on a machine without an audio output.
    bool HasOutput() const { return FBank != nullptr; }
    // The sound of an outcome, or null without an audio output; it lives on the sounds' thread.
    // For the benchmark and the tests.
    QSoundEffect *Effect(ScanOutcome outcome) const;

private:
    QThread FThread;
    ScanSoundBank *FBank = nullptr;
};
