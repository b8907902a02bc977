#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

// What the operator hears and sees after a scan, without reading: a short sound and a brief
// colour flash of the scan edit. Ordered from best to worst: when one scan makes several
// exchanges, the worst outcome is the scan's.
enum class ScanOutcome {
    Accepted, // the host (or the step) took the scan
    NotDone,  // the host answered, neither taking nor refusing it: nothing was done (no label printed)
    Refused,  // the host refused it, or the terminal did (a duplicate, an invalid code)
    Failed,   // no answer: the host could not be reached or said nothing
};

// The scan being handled now, opened around every scan's handler (the scanners' Enter, a code
// read without Enter, a code from the camera). The shared exchange and the shared dialogs
// report what happened to it (ReportScanOutcome); the feedback is given once per scan, as soon
// as the outcome is known:
// - a refusal or a failure at once, before its message is shown;
// - an acceptance when the handler returns, or when it waits in a dialog of its own, so that
//   a refusal by a later exchange of the same scan can still replace it.
// A handler left by an exception has failed. edit is the control the code was scanned into;
// a null edit opens no scan. Only on the user-interface thread.
class ScanInProgress final
{
public:
    explicit ScanInProgress(QWidget *edit);
    ~ScanInProgress();
    ScanInProgress(const ScanInProgress &) = delete;
    ScanInProgress &operator=(const ScanInProgress &) = delete;

private:
    int FExceptions;
    bool FOpen;
};

// Tells the scan in progress how an exchange or a step went. Outside a scan (a button, a
// background thread) it does nothing.
void ReportScanOutcome(ScanOutcome outcome);

// A code typed where nothing takes scans (a menu, whose keys are for a person's fingers): refused
// as a scan would be, with its sound and a flash of where (or of the edit the keyboard is in).
void RefuseStrayScan(QWidget *where);

// The edit of the scan in progress, for an answer that arrives after the handler has returned
// (a background request): the delivery opens a ScanInProgress on it again. Null outside a scan.
QPointer<QWidget> CurrentScanEdit();

// A dialog that opens while a scan's flash still shows (the refusal's message, the failure's
// error dialog, the step's question) covers the flashed edit on the hand-held's small screen:
// it flashes in the scan's colour itself. Called by the dialogs as they show.
void FlashWithLastScan(QWidget *dialog);

// Plays the sound of an outcome without waiting for it to finish. The application installs the
// real one at start-up (ScanSounds.h); with none installed the feedback is the flash alone.
class IScanSoundPlayer
{
public:
    virtual ~IScanSoundPlayer() = default;
    virtual void Play(ScanOutcome outcome) = 0;
};
// Returns the player installed before, for a test to put back.
std::unique_ptr<IScanSoundPlayer> InstallScanSoundPlayer(std::unique_ptr<IScanSoundPlayer> player);

// Whether scans sound: "SuoniLettura" in "dati.ini", on unless it is "0". Taken at every scan
// from the settings as the scan's request last read them (a change saved by the terminal at
// once), so a changed file takes effect at the next scan that asks the host.
bool ScanSoundsOn();

// One feedback given: the outcome, the edit that flashes (null when none was left on screen to
// flash, for instance when the scan closed its screen) and whether the sound was asked for.
struct ScanFeedbackGiven
{
    ScanOutcome outcome;
    QWidget *flashed;
    bool sound;
};
// Called after each feedback has started: the seam through which tests and the benchmark see
// every scan's outcome. Returns the probe set before.
using ScanFeedbackProbe = std::function<void(const ScanFeedbackGiven &)>;
ScanFeedbackProbe SetScanFeedbackProbe(ScanFeedbackProbe probe);
