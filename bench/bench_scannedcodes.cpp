// The duplicate check of a scan step's table of scanned codes, at 10,000 codes: the grid's
// check (a set kept beside the rows) and, interleaved in the same run as the reference, a plain
// walk over all the grid's rows comparing each code, as a table without the set would do.
// Looked-up codes alternate between new codes (what almost every scan is) and codes already in
// the table at random rows. Each check is timed on its own; the figures are the median and the
// 99th percentile per check, and the walk's figures divided by the set's.
//
//     bench_scannedcodes [checks] [codes]   (default 20000 checks, 10000 codes)

#include "ScannedCodesGrid.h"

#include <QAbstractItemModel>
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A package label as the scanners read them: an SSCC-like code of 20 digits.
QString packageCode(int n)
{
    return QStringLiteral("00380123450%1").arg(n, 9, 10, QLatin1Char('0'));
}

bool walkRows(const QAbstractItemModel &model, const QString &code)
{
    bool found = false;
    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r)
        found |= model.data(model.index(r, 0), Qt::DisplayRole).toString() == code;
    return found;
}

struct Figures
{
    double median;
    double p99;
};

// Microseconds.
Figures figures(std::vector<Clock::duration> &samples)
{
    std::sort(samples.begin(), samples.end());
    auto us = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    return {us(samples[samples.size() / 2]), us(samples[std::min(samples.size() - 1, samples.size() * 99 / 100)])};
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_scannedcodes: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int checks = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int codes = argc > 2 ? std::atoi(argv[2]) : 10000;
    if (checks <= 0 || codes <= 0)
        fail("checks and codes must be positive numbers");

    ScannedCodesGrid grid(nullptr);
    for (int n = 0; n < codes; ++n)
        if (!grid.insert(packageCode(n)))
            fail("a new code was refused");
    if (grid.count() != codes)
        fail("the table does not hold every code");

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> row(0, codes - 1);
    std::vector<QString> lookups;
    lookups.reserve(checks);
    for (int i = 0; i < checks; ++i)
        lookups.push_back(i % 2 ? packageCode(row(random)) : packageCode(codes + i));

    const QAbstractItemModel &model = *grid.model();
    for (int i = 0; i < std::min(checks, 50); ++i) // warm-up, and both must agree
        if (grid.contains(lookups[i]) != walkRows(model, lookups[i]) || grid.contains(lookups[i]) != bool(i % 2))
            fail("the set and the walk disagree");

    std::vector<Clock::duration> setTimes, walkTimes;
    setTimes.reserve(checks);
    walkTimes.reserve(checks);
    qsizetype found = 0; // keeps the work from being optimised away
    for (const QString &code : lookups) {
        auto t0 = Clock::now();
        found += grid.contains(code);
        setTimes.push_back(Clock::now() - t0);
        t0 = Clock::now();
        found += walkRows(model, code);
        walkTimes.push_back(Clock::now() - t0);
    }
    if (found != qsizetype(checks / 2) * 2)
        fail("a check gave a wrong answer");

    const Figures set = figures(setTimes);
    const Figures walk = figures(walkTimes);
    std::printf("table:                          %d codes of 20 characters\n", codes);
    std::printf("checks:                         %d (half new codes, half already scanned)\n", checks);
    std::printf("                                   median        p99\n");
    std::printf("ScannedCodesGrid::contains:     %9.3f us %9.3f us\n", set.median, set.p99);
    std::printf("walk over the rows:             %9.3f us %9.3f us\n", walk.median, walk.p99);
    std::printf("walk / set:                     %9.0fx   %9.0fx\n", walk.median / set.median, walk.p99 / set.p99);
    std::printf("goal, p99 under 1 ms:           %s\n", set.p99 < 1000.0 ? "met" : "MISSED");
    return 0;
}
