#pragma once

// How the benchmarks set the terminal up: the platform, their counts, and a terminal logged in
// at the tests' loopback host in a home of its own.

#include "LoopbackHost.h"
#include "SettingsStore.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QByteArray>

#include <algorithm>
#include <cstdlib>

// Before the application is made: offscreen unless QT_QPA_PLATFORM says otherwise.
inline void DrawOffscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The count given as argument index, at least least; fallback when not given.
inline int CountArgument(int argc, char **argv, int index, int fallback, int least)
{
    return argc > index ? std::max(least, std::atoi(argv[index])) : fallback;
}

// Settings pointing at the host, no texts for the screens, mario logged in on D01.
struct LoopbackTerminal
{
    TestHome home;
    LoopbackHost host;

    LoopbackTerminal()
    {
        WriteSetting(QStringLiteral("Url"), host.url());
        host.answerJson("/user/lingue", "{}");
        LogInForTest(QStringLiteral("D01"));
    }
    ~LoopbackTerminal() { ClearCurrentSession(); }
};
