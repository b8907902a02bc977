#pragma once

// What the benchmarks report: per-sample medians and 99th percentiles, side by side with the
// reference's and divided by them, and the memory of a process as the kernel counts it.

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

struct Spread
{
    double median = 0;
    double p99 = 0;
};

inline Spread spreadOf(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    const double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    const size_t p99 = std::min(n - 1, size_t(std::ceil(0.99 * double(n))) - 1);
    return {median, samples[p99]};
}

// One sample of each side, the side that goes first changing with every round: drift of the
// machine's load, and what one side leaves behind for the next, weigh on both alike.
template <class First, class Second>
void TakeTurns(int round, First &&first, Second &&second)
{
    if (round % 2 == 0) {
        first();
        second();
    } else {
        second();
        first();
    }
}

// A figure against its reference, as every benchmark prints it.
inline void printHeader()
{
    std::printf("%-46s %21s %21s %15s\n", "", "terminal median/p99", "reference median/p99", "ratio median/p99");
}

inline void printFigure(const char *figure, Spread terminal, Spread reference, const char *unit)
{
    std::printf("%-46s %9.2f %9.2f %s %9.2f %9.2f %s %7.3f %7.3f\n", figure, terminal.median, terminal.p99, unit,
                reference.median, reference.p99, unit, terminal.median / reference.median,
                terminal.p99 / reference.p99);
}

// A field of /proc/<pid>/status in kB ("VmHWM", the peak resident memory, or "VmRSS"); 0 when
// the process or the field is not there.
inline long statusKb(const char *field, pid_t pid = ::getpid())
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').constFirst().toLong();
    return 0;
}
