// A whole scan on a real workflow screen against the bare HTTP exchange it makes. Pallet
// positioning (TPosizPalletMainForm) at the hand-held's size, against the tests' loopback host:
// the time runs from the first key of the pallet code typed into the pallet step's scan edit,
// Enter last, as a keyboard-wedge scanner types, until the position step is on screen: its scan
// edit painted and the window's backing store flushed (the event loop has handled the update
// that paints and flushes it). The position is then scanned, untimed, to start the next cycle.
// Two pallets take turns, with data of their own, so every scan shows new texts as on a shift.
// The reference, interleaved with the sides taking turns, is a raw libcurl POST of the very
// bytes the pallet step sent to the same host. Medians and 99th percentiles, in milliseconds.
//
//     bench_wholescan [scans]   (default 500)

#include "BenchFigures.h"
#include "BenchSetup.h"
#include "RawPost.h"
#include "ScanSounds.h"
#include "Scanner.h"
#include "TPosizPalletMainForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The host's answers for the two pallets.
const QByteArray palletAccepted[2] = {
    "{\"Status\":\"1\",\"Messaggio\":\"\",\"Depositante\":\"D01\",\"SegnaPallet\":\"P0001\","
    "\"Posizione\":\"A0101\",\"Codice\":\"C9\",\"ColliPresenti\":1234,\"ColliAppartati\":2}",
    "{\"Status\":\"1\",\"Messaggio\":\"\",\"Depositante\":\"ROSSI SPA\",\"SegnaPallet\":\"P0002\","
    "\"Posizione\":\"BAIA07\",\"Codice\":\"C10\",\"ColliPresenti\":48,\"ColliAppartati\":0}"};
const QString palletCodes[2] = {QStringLiteral("P0001"), QStringLiteral("P0002")};

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_wholescan: %s\n", what);
    std::exit(1);
}

// Notes the first paint of one widget after it is armed.
class PaintWatch final : public QObject
{
public:
    explicit PaintWatch(QWidget *watched) { watched->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until watch has seen its paint: the update that paints a widget flushes
// the window's backing store before the loop takes the next event.
void untilPainted(PaintWatch &watch)
{
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!watch.painted) {
        QApplication::processEvents(QEventLoop::AllEvents);
        if (Clock::now() > deadline)
            fail("the next step was never painted");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    DrawOffscreenUnlessTold();
    QApplication app(argc, argv);
    const int scans = CountArgument(argc, argv, 1, 500, 20);

    LoopbackTerminal terminal;
    // The scan sounds as the terminal plays them, where the machine has an audio output.
    auto *sounds = new ScanSounds;
    const bool audio = sounds->HasOutput();
    InstallScanSoundPlayer(std::unique_ptr<IScanSoundPlayer>(sounds));
    terminal.host.respond("/PosizPallet/InputPallet", [](const LoopbackHost::Request &request) {
        LoopbackHost::Answer answer;
        answer.body = palletAccepted[request.body.contains("P0002") ? 1 : 0];
        return answer;
    });
    terminal.host.answerJson("/PosizPallet/InputPosiz", "{\"Status\":\"1\",\"Posizione\":\"EFG1HI\"}");
    LoopbackHost &host = terminal.host;

    auto *screen = new TPosizPalletMainForm(nullptr);
    screen->show();
    QApplication::setActiveWindow(screen);
    auto *pallet = screen->findChild<QLineEdit *>(QStringLiteral("EditPallet"));
    auto *position = screen->findChild<QLineEdit *>(QStringLiteral("EditPosiz"));
    auto *steps = screen->findChild<QStackedWidget *>(QStringLiteral("TabControlPosizPallet"));
    if (!pallet || !position || !steps)
        fail("the positioning screen has not its controls");
    QApplication::processEvents();

    // A scan of each pallet as the pallet step makes it: their bytes are what the reference posts.
    QByteArray bodies[2];
    for (int p = 0; p < 2; ++p) {
        ScanInto(pallet, palletCodes[p]);
        bodies[p] = host.lastBodyTo("/PosizPallet/InputPallet");
        if (steps->currentIndex() != 1 || !bodies[p].contains(palletCodes[p].toLatin1()))
            fail("the pallet was not taken");
        ScanInto(position, QStringLiteral("ABCDEFGHIJ12"));
    }
    const std::string url = QString(host.url() + QStringLiteral("/PosizPallet/InputPallet")).toStdString();
    int scanned = 0; // which pallet the next whole scan reads
    int posted = 0;  // and the next raw POST

    using Milli = std::chrono::duration<double, std::milli>;
    std::vector<double> scanTimes;
    std::vector<double> rawTimes;
    // Where a scan's time goes: the keys typed, Enter handled (the host asked and the next step
    // set up), the next step painted and flushed.
    std::vector<double> typed, handled, shown;
    const auto wholeScan = [&] {
        PaintWatch nextStep(position);
        const auto t0 = Clock::now();
        QTest::keyClicks(pallet, palletCodes[scanned]);
        scanned = 1 - scanned;
        const auto t1 = Clock::now();
        QTest::keyClick(pallet, Qt::Key_Return);
        const auto t2 = Clock::now();
        untilPainted(nextStep);
        const auto t3 = Clock::now();
        scanTimes.push_back(Milli(t3 - t0).count());
        typed.push_back(Milli(t1 - t0).count());
        handled.push_back(Milli(t2 - t1).count());
        shown.push_back(Milli(t3 - t2).count());
        if (steps->currentIndex() != 1)
            fail("the pallet was not taken");
        // Back to the pallet step, untimed.
        PaintWatch firstStep(pallet);
        ScanInto(position, QStringLiteral("ABCDEFGHIJ12"));
        untilPainted(firstStep);
    };
    const auto raw = [&] {
        const auto t0 = Clock::now();
        if (rawPost(url, bodies[posted]) != palletAccepted[posted].toStdString())
            fail("unexpected raw answer");
        posted = 1 - posted;
        rawTimes.push_back(Milli(Clock::now() - t0).count());
    };
    for (int i = 0; i < 20; ++i) { // warm-up: fonts, glyph caches, allocator
        wholeScan();
        raw();
    }
    for (auto *samples : {&scanTimes, &rawTimes, &typed, &handled, &shown})
        samples->clear();
    host.clearRequests();
    for (int i = 0; i < scans; ++i) {
        TakeTurns(i, wholeScan, raw);
        if (i % 500 == 499)
            host.clearRequests(); // the host keeps every request; keep its memory flat
    }
    delete screen;

    InstallScanSoundPlayer(nullptr);
    std::printf("whole scans: %d against as many raw POSTs, platform %s, %s\n", scans,
                qPrintable(QGuiApplication::platformName()), audio ? "with the scan sounds" : "no audio output");
    printHeader();
    printFigure("whole scan (keys to next step flushed)", spreadOf(scanTimes), spreadOf(rawTimes), "ms");
    for (const auto &[part, samples] : {std::pair{"  keys typed", &typed}, std::pair{"  Enter handled (host asked)", &handled},
                                        std::pair{"  next step painted and flushed", &shown}})
        printFigure(part, spreadOf(*samples), spreadOf(rawTimes), "ms");
    return 0;
}
