// What the work journal costs a scan: a package scan on the pallet check's package step
// (TControlloPalletMainForm), from the first key of the code to the scan handled (the host asked,
// the package counted and listed, and, on the journalled side, its row appended to the journal
// and synced to the disk), against the same scan on a second pallet check whose work is not in
// the journal (begun for another company, its entry cleared): its append finds no entry and
// writes nothing. The two screens take turns, against the tests' loopback host, in a home of the
// benchmark's own under $TMPDIR: the journal's file is on that folder's disk. Medians and 99th
// percentiles, in milliseconds.
//
//     bench_journalscan [scans]   (default 500)

#include "BenchFigures.h"
#include "BenchSetup.h"
#include "Scanner.h"
#include "TControlloPalletMainForm.h"
#include "WorkJournal.h"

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
using Milli = std::chrono::duration<double, std::milli>;

const QByteArray palletFound = "{\"Status\":\"1\",\"Messaggio\":\"\",\"Depositante\":\"ROSSI\",\"Pallet\":\"100001\","
                               "\"Posizione\":\"BAIA01\",\"BarcodePallet\":\"P1001\",\"TotaleColliPallet\":100000}";

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_journalscan: %s\n", what);
    std::exit(1);
}

// A pallet check on its package step, begun for ditta.
QLineEdit *packageStep(TControlloPalletMainForm *screen, const QString &ditta)
{
    LogInForTest(ditta);
    screen->show();
    QApplication::setActiveWindow(screen);
    QApplication::processEvents();
    ScanInto(screen->findChild<QLineEdit *>(QStringLiteral("EditPallet")), QStringLiteral("P1001"));
    auto *edit = screen->findChild<QLineEdit *>(QStringLiteral("EditCollo"));
    if (!edit || screen->findChild<QStackedWidget *>()->currentIndex() != 1)
        fail("the pallet was not taken");
    return edit;
}

} // namespace

int main(int argc, char *argv[])
{
    DrawOffscreenUnlessTold();
    QApplication app(argc, argv);
    const int scans = CountArgument(argc, argv, 1, 500, 20);

    LoopbackTerminal terminal;
    terminal.host.answerJson("/ControlloColli/ControlloPallet", palletFound);
    terminal.host.answerJson("/ControlloColli/ControlloPalletCollo", "{\"Status\":\"1\",\"Messaggio\":\"ok\"}");

    auto *journalled = new TControlloPalletMainForm(nullptr);
    auto *unjournalled = new TControlloPalletMainForm(nullptr);
    QLineEdit *journalledEdit = packageStep(journalled, QStringLiteral("D01"));
    QLineEdit *unjournalledEdit = packageStep(unjournalled, QStringLiteral("D02"));
    WorkJournal &journal = TerminalJournal();
    journal.clear({QStringLiteral("mario"), QStringLiteral("D02"), TControlloPalletMainForm::lavoro});

    int code = 0;
    const auto scan = [&](QLineEdit *edit, std::vector<double> &times) {
        QApplication::setActiveWindow(edit->window());
        const auto t0 = Clock::now();
        ScanInto(edit, QStringLiteral("COLLO%1").arg(++code, 6, 10, QChar(u'0')));
        times.push_back(Milli(Clock::now() - t0).count());
    };
    std::vector<double> withJournal;
    std::vector<double> withoutJournal;
    for (int i = 0; i < 20; ++i) // warm-up: fonts, caches, the journal's file grown
        TakeTurns(i, [&] { scan(journalledEdit, withJournal); }, [&] { scan(unjournalledEdit, withoutJournal); });
    withJournal.clear();
    withoutJournal.clear();
    for (int i = 0; i < scans; ++i) {
        TakeTurns(i, [&] { scan(journalledEdit, withJournal); }, [&] { scan(unjournalledEdit, withoutJournal); });
        if (i % 500 == 499)
            terminal.host.clearRequests(); // the host keeps every request; keep its memory flat
    }

    const QList<JournalEntry> entries = journal.entries(QStringLiteral("mario"), QStringLiteral("D01"));
    if (entries.size() != 1 || entries.constFirst().items.size() != scans + 20)
        fail("the journalled side's scans are not all in the journal");
    if (!journal.entries(QStringLiteral("mario"), QStringLiteral("D02")).isEmpty())
        fail("the reference side wrote to the journal");
    delete journalled;
    delete unjournalled;

    std::printf("package scans: %d journalled against as many not, platform %s, journal %s\n", scans,
                qPrintable(QGuiApplication::platformName()), qPrintable(journal.file()));
    printHeader();
    printFigure("package scan (keys to scan handled)", spreadOf(withJournal), spreadOf(withoutJournal), "ms");
    return 0;
}
