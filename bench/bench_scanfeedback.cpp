// The scan feedback: how soon after the host's answer the operator sees the flash and hears the
// sound, and what it adds to a scan. A scan edit on a hand-held-sized window sends each code to
// the loopback host of the tests (answers take turns: taken, nothing done, refused) through the
// shared exchange. For every scan it times, from the moment the answer has been read:
// - the feedback given: the flash shown and the sound asked for (the probe's call);
// - the flash on screen: the first paint of the flash after the scan;
// - the sound playing (QSoundEffect reports it), where the machine has an audio output.
// As the reference, interleaved in the same run with the sides taking turns, the same scan with
// no feedback (the handler called the way it was before scans gave feedback): the figures are the
// time from Enter to the handler's return, so the ratio shows what the feedback adds before the
// next scan can be read. Medians and 99th percentiles, in milliseconds.
//
//     bench_scanfeedback [scans]   (default 400)

#include "BenchSetup.h"
#include "EnterKeyUp.h"
#include "ProvaRequest.h"
#include "ScanExchange.h"
#include "ScanFeedback.h"
#include "ScanSounds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSoundEffect>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures
{
    double median;
    double p99;
};

Figures figures(std::vector<Clock::duration> samples)
{
    std::sort(samples.begin(), samples.end());
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    return {ms(samples[samples.size() / 2]), ms(samples[std::min(samples.size() - 1, samples.size() * 99 / 100)])};
}

// Notes the first paint of a flash after each scan.
class PaintWatch final : public QObject
{
public:
    std::optional<Clock::time_point> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == u"ScanFlash" && !painted)
            painted = Clock::now();
        return QObject::eventFilter(watched, event);
    }
};

void pressEnter(QWidget *edit)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_scanfeedback: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    DrawOffscreenUnlessTold();
    QApplication app(argc, argv);
    const int scans = CountArgument(argc, argv, 1, 400, 10);

    LoopbackTerminal terminal;
    LoopbackHost &host = terminal.host;
    int served = 0;
    host.respond("/Prova/Scan", [&served](const LoopbackHost::Request &) {
        static const QByteArray answers[] = {"{\"Status\":\"1\",\"Messaggio\":\"\"}",
                                             "{\"Status\":\"2\",\"Messaggio\":\"Già stampata\"}",
                                             "{\"Status\":\"0\",\"Messaggio\":\"Codice sconosciuto\"}"};
        LoopbackHost::Answer a;
        a.body = answers[served++ % std::size(answers)];
        return a;
    });

    // The outcomes the host's answers give, each with its sound.
    const ScanOutcome answeredOutcomes[] = {ScanOutcome::Accepted, ScanOutcome::NotDone, ScanOutcome::Refused};
    auto *sounds = new ScanSounds(&app);
    const bool audio = sounds->HasOutput();
    if (audio) {
        for (const ScanOutcome outcome : answeredOutcomes)
            while (sounds->Effect(outcome)->status() != QSoundEffect::Ready)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    struct Forwarder final : IScanSoundPlayer
    {
        ScanSounds *to;
        explicit Forwarder(ScanSounds *s) : to(s) {}
        void Play(ScanOutcome outcome) override { to->Play(outcome); }
    };
    InstallScanSoundPlayer(std::make_unique<Forwarder>(sounds));
    std::optional<Clock::time_point> playing;
    if (audio) {
        for (const ScanOutcome outcome : answeredOutcomes)
            QObject::connect(sounds->Effect(outcome), &QSoundEffect::playingChanged, &app, [&playing, sounds, outcome] {
                if (sounds->Effect(outcome)->isPlaying() && !playing)
                    playing = Clock::now();
            });
    }

    QWidget window;
    window.resize(376, 608);
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addStretch();
    window.show();
    edit->setFocus();

    std::optional<Clock::time_point> answered;
    std::optional<Clock::time_point> given;
    const auto handler = [&] {
        TProvaRequest request;
        request.FCodice = edit->text();
        const auto answer = PostScan<TResponse>(QStringLiteral("Prova/Scan"), request);
        answered = Clock::now();
        // "2", as scan-and-print's "nothing printed".
        if (answer && answer->FStatus == u"2")
            ReportScanOutcome(ScanOutcome::NotDone);
        else
            ScanAccepted(answer.get(), edit, &window, [](QWidget *, const QString &) {});
        edit->clear();
    };
    OnEnterKeyUp(edit, handler);
    SetScanFeedbackProbe([&](const ScanFeedbackGiven &) { given = Clock::now(); });
    PaintWatch paints;
    app.installEventFilter(&paints);

    std::vector<Clock::duration> withFeedback, withoutFeedback, toGiven, toPainted, toPlaying;
    for (int i = 0; i < 2 * scans; ++i) {
        const bool feedback = (i % 4 == 0 || i % 4 == 3); // the sides take turns going first
        edit->setText(QStringLiteral("C%1").arg(i));
        answered.reset();
        given.reset();
        paints.painted.reset();
        playing.reset();
        const Clock::time_point start = Clock::now();
        if (feedback)
            pressEnter(edit);
        else
            handler();
        const Clock::time_point done = Clock::now();
        if (!answered)
            fail("the scan was not sent");
        if (!feedback) {
            withoutFeedback.push_back(done - start);
            continue;
        }
        withFeedback.push_back(done - start);
        if (!given)
            fail("no feedback for a scan");
        toGiven.push_back(*given - *answered);
        QElapsedTimer wait;
        wait.start();
        while ((!paints.painted || (audio && !playing)) && wait.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!paints.painted)
            fail("the flash was never painted");
        toPainted.push_back(*paints.painted - *answered);
        if (audio && playing)
            toPlaying.push_back(*playing - *answered);
    }

    const Figures with = figures(withFeedback);
    const Figures without = figures(withoutFeedback);
    const Figures g = figures(toGiven);
    const Figures p = figures(toPainted);
    std::printf("scans: %d with feedback, %d without, platform %s\n", int(withFeedback.size()),
                int(withoutFeedback.size()), qPrintable(QGuiApplication::platformName()));
    std::printf("%-44s %10s %10s\n", "", "median ms", "p99 ms");
    std::printf("%-44s %10.3f %10.3f\n", "Enter to ready for the next scan, no feedback", without.median, without.p99);
    std::printf("%-44s %10.3f %10.3f\n", "Enter to ready for the next scan, feedback", with.median, with.p99);
    std::printf("%-44s %10.2f %10.2f\n", "  ratio (feedback / no feedback)", with.median / without.median,
                with.p99 / without.p99);
    std::printf("%-44s %10.3f %10.3f\n", "answer to flash shown and sound asked for", g.median, g.p99);
    std::printf("%-44s %10.3f %10.3f\n", "answer to flash painted", p.median, p.p99);
    if (!toPlaying.empty()) {
        const Figures s = figures(toPlaying);
        std::printf("%-44s %10.3f %10.3f\n", "answer to sound playing", s.median, s.p99);
    } else {
        std::printf("%-44s %s\n", "answer to sound playing", audio ? "never reported" : "no audio output on this machine");
    }
    const double worst = std::max(p.p99, toPlaying.empty() ? 0.0 : figures(toPlaying).p99);
    std::printf("goal (flash and sound within 150 ms of the answer, p99): %s\n", worst < 150.0 ? "met" : "NOT met");
    InstallScanSoundPlayer(nullptr);
    SetScanFeedbackProbe({});
    return 0;
}
