// Resident memory over a shift: 10,000 scans through two workflows, against the tests' loopback
// host, at the hand-held's size. A cycle opens pallet positioning (TPosizPalletMainForm) and
// scans five pallets and their positions, closes it, opens package repositioning
// (TRiposizColliMainForm) and scans a pallet and nine packages of its own, closes it: twenty
// scans, each typed into the step's scan edit with Enter and painted. The resident memory
// (VmRSS) after the first 100 scans is the reference; the figure is what it grew by at the end.
//
//     bench_shiftmemory [scans]   (default 10000)

#include "BenchFigures.h"
#include "BenchSetup.h"
#include "Scanner.h"
#include "TPosizPalletMainForm.h"
#include "TRiposizColliMainForm.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_shiftmemory: %s\n", what);
    std::exit(1);
}

QLineEdit *edit(QWidget *screen, const char *name)
{
    auto *found = screen->findChild<QLineEdit *>(QLatin1String(name));
    if (!found)
        fail("a scan edit is missing");
    return found;
}

// One scan and what it paints.
void scan(QLineEdit *into, const QString &code)
{
    ScanInto(into, code);
    QApplication::processEvents();
}

template <class Screen>
Screen *open()
{
    auto *screen = new Screen(nullptr);
    screen->show();
    QApplication::setActiveWindow(screen);
    QApplication::processEvents();
    return screen;
}

void close(QWidget *screen)
{
    delete screen;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char *argv[])
{
    DrawOffscreenUnlessTold();
    QApplication app(argc, argv);
    const int scans = CountArgument(argc, argv, 1, 10000, 200);
    constexpr int firstScans = 100;

    LoopbackTerminal terminal;
    LoopbackHost &host = terminal.host;
    host.answerJson("/PosizPallet/InputPallet",
                    "{\"Status\":\"1\",\"Messaggio\":\"\",\"Depositante\":\"D01\",\"SegnaPallet\":\"P0001\","
                    "\"Posizione\":\"A0101\",\"Codice\":\"C9\",\"ColliPresenti\":1234,\"ColliAppartati\":2}");
    host.answerJson("/PosizPallet/InputPosiz", "{\"Status\":\"1\",\"Posizione\":\"EFG1HI\"}");
    host.answerJson("/RiposizColli/InputPallet",
                    "{\"Status\":\"1\",\"Messaggio\":\"\",\"Depositante\":\"ROSSI\",\"SegnaPallet\":\"P0001\","
                    "\"Posizione\":\"BAIA01\",\"Codice\":\"C9\",\"LottoObbligatorio\":false}");
    host.answerJson("/RiposizColli/InputCollo", "{\"Status\":\"1\",\"Messaggio\":\"Collo spostato\",\"Codice\":\"1\"}");

    int done = 0;
    long afterFirst = 0;
    const auto counted = [&](int n) {
        done += n;
        if (!afterFirst && done >= firstScans)
            afterFirst = statusKb("VmRSS");
    };
    for (int cycle = 0; done < scans; ++cycle) {
        auto *positioning = open<TPosizPalletMainForm>();
        for (int i = 0; i < 5; ++i) {
            scan(edit(positioning, "EditPallet"), QStringLiteral("P%1").arg(i));
            scan(edit(positioning, "EditPosiz"), QStringLiteral("ABCDEFGHIJ12"));
            counted(2);
        }
        close(positioning);

        auto *repositioning = open<TRiposizColliMainForm>();
        scan(edit(repositioning, "EditPallet"), QStringLiteral("P0001"));
        for (int i = 0; i < 9; ++i)
            scan(edit(repositioning, "EditCollo"), QStringLiteral("C%1-%2").arg(cycle).arg(i));
        counted(10);
        close(repositioning);
        if (cycle == 0 && (host.requestsTo("/PosizPallet/InputPosiz") != 5 || host.requestsTo("/RiposizColli/InputCollo") != 9))
            fail("scans did not reach the host");
        host.clearRequests(); // the host keeps every request; its memory is not the terminal's
    }
    const long atEnd = statusKb("VmRSS");

    std::printf("scans: %d through positioning and repositioning, platform %s\n", done,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-46s %12s %12s %12s\n", "", "after all", "after 100", "grown by");
    std::printf("%-46s %9.2f MB %9.2f MB %9.2f MB\n", "resident memory (VmRSS) over a shift", atEnd / 1024.0,
                afterFirst / 1024.0, (atEnd - afterFirst) / 1024.0);
    std::printf("goal (grown by at most 1 MB): %s\n", atEnd - afterFirst <= 1024 ? "met" : "NOT met");
    return 0;
}
