#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <csignal>

// The terminal program run by the test driver (TerminalDriver.cpp) in its own process, on the
// offscreen platform, in the HOME of the test: steps is its script. Killed at the end of the test
// if still running.
class DrivenTerminal
{
public:
    DrivenTerminal(const QString &home, const QStringList &steps)
    {
        static int started = 0;
        QFile script(QDir(home).filePath(QStringLiteral("copione-%1.txt").arg(++started)));
        if (script.open(QIODevice::WriteOnly))
            script.write(steps.join(u'\n').toUtf8() + '\n');
        FProcess.setProgram(QStringLiteral(TERMINAL_DRIVER));
        FProcess.setArguments({script.fileName()});
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start();
        FProcess.waitForStarted();
    }
    ~DrivenTerminal() { crash(); }
    DrivenTerminal(const DrivenTerminal &) = delete;
    DrivenTerminal &operator=(const DrivenTerminal &) = delete;

    // What the driver has written so far: the journal's file, then each step done.
    const QByteArray &output()
    {
        FOutput += FProcess.readAllStandardOutput();
        return FOutput;
    }
    QString journalFile()
    {
        const QByteArray &out = output();
        const qsizetype start = out.indexOf("journal ");
        return start < 0 ? QString() : QString::fromUtf8(out.mid(start + 8, out.indexOf('\n', start) - start - 8));
    }
    bool running() const { return FProcess.state() == QProcess::Running; }

    // The end a power loss gives: no handler runs, nothing is flushed or closed.
    void crash()
    {
        if (FProcess.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(FProcess.processId()), SIGKILL);
        FProcess.waitForFinished(10000);
    }

private:
    QProcess FProcess;
    QByteArray FOutput;
};
