// The terminal's start-up and peak memory against the least a Qt Widgets program does: a button
// shown in a window (bench_startup_button). Both are child processes started the same way, the
// two taking turns going first, in a home of their own whose settings point at a demo host.
// - Start-up: from the moment the child is started until it reports the first paint of its
//   window, flushed (the terminal: the main menu, started as src/app/main.cpp starts it).
// - Peak memory: the terminal's VmHWM once it has logged in on the login screen and opened every
//   screen of the sub-menus, against the button program's VmHWM once its button is painted.
// Medians and 99th percentiles.
//
//     bench_startup [starts] [memory runs]   (default 30 and 5)

#include "BenchFigures.h"
#include "BenchSetup.h"
#include "DemoHostProcess.h"
#include "SettingsStore.h"
#include "TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "bench_startup: %s\n", qPrintable(what));
    std::exit(1);
}

struct Run
{
    double startMs = 0;                        // start to the first paint reported
    std::vector<std::pair<QByteArray, double>> moments; // parts of the start-up done, ms from start
    double peakAtPaintMb = 0;
    double peakMb = 0; // when reported
    int screens = 0;   // windows opened, when reported
};

// Starts program beside this one, waits for its end and reads what it reported.
Run run(const char *program, const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(program));
    const auto started = std::chrono::steady_clock::now();
    child.start(path, arguments);
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished();
        fail(QStringLiteral("%1 did not end well (%2, exit code %3)")
                 .arg(QLatin1String(program), child.errorString())
                 .arg(child.exitCode()));
    }
    Run r;
    bool painted = false;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (line.startsWith("moment ") && words.size() >= 3) {
            const std::chrono::nanoseconds at(words[1].toLongLong());
            const double ms = std::chrono::duration<double, std::milli>(at - started.time_since_epoch()).count();
            const QByteArray what = line.mid(words[0].size() + words[1].size() + 2);
            r.moments.emplace_back(what, ms);
            if (what == "painted") {
                r.startMs = ms;
                painted = true;
            }
        } else if (line.startsWith("peak at first paint ")) {
            r.peakAtPaintMb = words.constLast().toDouble() / 1024.0;
        } else if (line.startsWith("peak ")) {
            r.peakMb = words.constLast().toDouble() / 1024.0;
        } else if (line.startsWith("screens ")) {
            r.screens = words.constLast().toInt();
        }
    }
    if (!painted)
        fail(QStringLiteral("%1 reported no paint").arg(QLatin1String(program)));
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    DrawOffscreenUnlessTold(); // for the children
    QCoreApplication app(argc, argv);
    const int starts = CountArgument(argc, argv, 1, 30, 4);
    const int memoryRuns = CountArgument(argc, argv, 2, 5, 1);

    TestHome home; // the children inherit HOME, so they read these settings
    QTemporaryDir data;
    DemoHostProcess host(QStringLiteral(WMS_DEMOHOST), data.filePath(QStringLiteral("demo.sqlite")));
    if (host.url().isEmpty())
        fail(QStringLiteral("the demo host did not start"));
    WriteSetting(QStringLiteral("Url"), host.url());

    std::vector<double> terminalStart, buttonStart, terminalPeak, buttonPeak, terminalPeakAtPaint;
    std::map<QByteArray, std::vector<double>> moments; // the terminal's start-up parts
    int screens = 0;
    const auto startBoth = [&](int i, bool memory) {
        const auto terminal = [&] {
            const Run r = run("bench_startup_terminal", memory ? QStringList{QStringLiteral("--every-screen")} : QStringList{});
            if (memory) {
                terminalPeak.push_back(r.peakMb);
                screens = r.screens;
                return;
            }
            terminalStart.push_back(r.startMs);
            terminalPeakAtPaint.push_back(r.peakAtPaintMb);
            for (const auto &[what, ms] : r.moments)
                moments[what].push_back(ms);
        };
        const auto button = [&] {
            const Run r = run("bench_startup_button", {});
            (memory ? buttonPeak : buttonStart).push_back(memory ? r.peakMb : r.startMs);
        };
        TakeTurns(i, terminal, button);
    };
    startBoth(0, false); // warm-up: the page cache holds both programs and their libraries
    terminalStart.clear();
    buttonStart.clear();
    terminalPeakAtPaint.clear();
    moments.clear();
    for (int i = 0; i < starts; ++i)
        startBoth(i, false);
    for (int i = 0; i < memoryRuns; ++i)
        startBoth(i, true);

    std::printf("starts: %d of each, peak memory: %d of each, platform %s\n", starts, memoryRuns,
                qgetenv("QT_QPA_PLATFORM").constData());
    printHeader();
    printFigure("start-up to the first menu painted", spreadOf(terminalStart), spreadOf(buttonStart), "ms");
    // Where the terminal's start-up goes: each part done, from the start, against the button's paint.
    for (const char *part : {"main entered", "application", "main menu made", "painted", "scan sounds loaded after it"})
        printFigure(qPrintable(QStringLiteral("  %1 (from the start)").arg(QLatin1String(part))),
                    spreadOf(moments[part]), spreadOf(buttonStart), "ms");
    printFigure(qPrintable(QStringLiteral("peak memory (VmHWM), %1 screens opened").arg(screens)),
                spreadOf(terminalPeak), spreadOf(buttonPeak), "MB");
    printFigure("  peak memory at the first menu painted", spreadOf(terminalPeakAtPaint), spreadOf(buttonPeak), "MB");
    return 0;
}
