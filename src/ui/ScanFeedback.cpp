#include "ScanFeedback.h"

#include "FailedCode.h"
#include "KeyboardHandOn.h"
#include "ScanFlash.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include <exception>
#include <optional>
#include <vector>

namespace {

struct ScanState
{
    QPointer<QWidget> edit;
    std::optional<ScanOutcome> known; // the worst outcome reported so far
    std::optional<ScanOutcome> given; // the feedback already given
    bool acceptanceQueued = false;
};

// Scans open one inside another only when a handler waits in a nested event loop and the
// operator scans into another window meanwhile: the innermost is the current one.
std::vector<std::shared_ptr<ScanState>> &openScans()
{
    static std::vector<std::shared_ptr<ScanState>> scans;
    return scans;
}

std::unique_ptr<IScanSoundPlayer> &soundPlayer()
{
    static std::unique_ptr<IScanSoundPlayer> player;
    return player;
}

ScanFeedbackProbe &probe()
{
    static ScanFeedbackProbe current;
    return current;
}

// The last feedback given, for the dialogs that open over its flash.
struct LastFeedback
{
    ScanOutcome outcome = ScanOutcome::Accepted;
    QElapsedTimer since;
};
LastFeedback &lastFeedback()
{
    static LastFeedback last;
    return last;
}

bool onUserInterfaceThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool showsText(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) && widget->isVisible();
}

// The edit that flashes: the one the keyboard is in now in the scan's window (the next step's
// edit when the scan moved the step on), else the scanned edit itself while it shows, else
// (the scan was made in a dialog that has closed) the edit the keyboard went back to.
QWidget *flashTarget(QWidget *edit)
{
    if (edit) {
        if (QWidget *focused = edit->window()->focusWidget(); showsText(focused))
            return focused;
        if (edit->isVisible())
            return edit;
    }
    QWidget *focused = QApplication::focusWidget();
    return showsText(focused) ? focused : nullptr;
}

void give(ScanState &scan) noexcept
{
    if (!scan.known || (scan.given && *scan.known <= *scan.given))
        return;
    const ScanOutcome outcome = *scan.known;
    scan.given = outcome;
    try {
        if (outcome == ScanOutcome::Failed)
            KeepFailedCode(qobject_cast<QLineEdit *>(KeyboardHolder(scan.edit)));
        QWidget *target = flashTarget(scan.edit);
        if (target)
            ScanFlash::Flash(target, outcome);
        lastFeedback().outcome = outcome;
        lastFeedback().since.start();
        bool sound = false;
        if (soundPlayer() && ScanSoundsOn()) {
            soundPlayer()->Play(outcome);
            sound = true;
        }
        if (probe())
            probe()({outcome, target, sound});
    } catch (...) {
        // Feedback is a courtesy: whatever fails here must not touch the scan itself.
    }
}

} // namespace

ScanInProgress::ScanInProgress(QWidget *edit)
    : FExceptions(std::uncaught_exceptions()), FOpen(edit && onUserInterfaceThread())
{
    if (!FOpen)
        return;
    // A dialog this scan opens before its own feedback must not take the last scan's colour.
    lastFeedback().since.invalidate();
    auto scan = std::make_shared<ScanState>();
    scan->edit = edit;
    openScans().push_back(std::move(scan));
}

ScanInProgress::~ScanInProgress()
{
    if (!FOpen)
        return;
    const std::shared_ptr<ScanState> scan = openScans().back();
    openScans().pop_back();
    if (std::uncaught_exceptions() > FExceptions)
        scan->known = ScanOutcome::Failed;
    give(*scan);
}

void ReportScanOutcome(ScanOutcome outcome)
{
    if (!onUserInterfaceThread() || openScans().empty())
        return;
    const std::shared_ptr<ScanState> &scan = openScans().back();
    if (!scan->known || outcome > *scan->known)
        scan->known = outcome;
    if (outcome != ScanOutcome::Accepted) {
        give(*scan);
        return;
    }
    // Given when the handler returns, or, should it wait in a dialog of its own first, as soon
    // as the event loop runs.
    if (!std::exchange(scan->acceptanceQueued, true)) {
        QTimer::singleShot(0, qApp, [weak = std::weak_ptr<ScanState>(scan)] {
            if (const std::shared_ptr<ScanState> open = weak.lock())
                give(*open);
        });
    }
}

void RefuseStrayScan(QWidget *where)
{
    const ScanInProgress scan(where);
    ReportScanOutcome(ScanOutcome::Refused);
}

void FlashWithLastScan(QWidget *dialog)
{
    if (!onUserInterfaceThread())
        return;
    const LastFeedback &last = lastFeedback();
    if (last.since.isValid() && last.since.elapsed() < ScanFlash::durationMs)
        ScanFlash::Flash(dialog, last.outcome);
}

QPointer<QWidget> CurrentScanEdit()
{
    if (!onUserInterfaceThread() || openScans().empty())
        return {};
    return openScans().back()->edit;
}

std::unique_ptr<IScanSoundPlayer> InstallScanSoundPlayer(std::unique_ptr<IScanSoundPlayer> player)
{
    std::swap(soundPlayer(), player);
    return player;
}

bool ScanSoundsOn()
{
    try {
        return ReadSettingAsLastLooked(QStringLiteral("SuoniLettura")).trimmed() != u"0";
    } catch (...) {
        return true; // an unreadable settings file is shown elsewhere; the sound stays as by default
    }
}

ScanFeedbackProbe SetScanFeedbackProbe(ScanFeedbackProbe next)
{
    std::swap(probe(), next);
    return next;
}
