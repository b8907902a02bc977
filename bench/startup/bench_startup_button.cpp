// The reference of bench_startup: the least a Qt Widgets program does to show something, a
// button in a window of the hand-held's size. Reports its first paint and its peak memory.

#include "BenchFigures.h"
#include "FirstPaint.h"

#include <QApplication>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QPushButton button(QStringLiteral("OK"));
    button.resize(376, 608);
    FirstPaint painted(&button);
    button.show();
    painted.waitAndReport();
    std::printf("peak %ld\n", statusKb("VmHWM"));
    return 0;
}
