#pragma once

#include "Exchange.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

// One exchange as the diagnostics list it.
struct TExchangeSummary
{
    QDateTime started; // local time
    QString path;
    QString outcome;   // "HTTP 200, Status 1", or the failure
    std::chrono::milliseconds elapsed{0};
    bool failed = false;
};

// The support log: every exchange with the host, one line each, in "supporto.log" in folder,
// which turns into "supporto.log.1" (and so on, the oldest dropped) before it would grow past
// fileBytes; at most files files in all. The bodies go in only while the setting "LogCompleto"
// is "1", their passwords masked (SupportLogText.h). Exchanges are handed over (add, from any
// thread) and written by a thread of the log's own, within WriteEvery, so a request never waits
// for the disk and a log that cannot be written stops nothing; lines reach the file without a
// sync to the disk.
// It also keeps the last exchanges in memory, for the diagnostics screen.
class SupportLog final
{
public:
    static constexpr qint64 DefaultFileBytes = 512 * 1024;
    static constexpr int DefaultFiles = 4;
    static constexpr int RecentCount = 50;
    static constexpr std::chrono::milliseconds WriteEvery{250};

    explicit SupportLog(const QString &folder, qint64 fileBytes = DefaultFileBytes, int files = DefaultFiles);
    // Writes what is still waiting.
    ~SupportLog();
    SupportLog(const SupportLog &) = delete;
    SupportLog &operator=(const SupportLog &) = delete;

    // The per-user data folder the terminal's own log goes in.
    static QString DefaultFolder();

    void add(const TExchange &exchange);
    // Returns once everything added before is written (or could not be).
    void flush();

    QString filePath() const;
    // The last exchanges written, the newest last; RecentCount at most.
    QList<TExchangeSummary> recent() const;
    // The last lines of the log, from the files on disk, the newest last.
    QStringList tail(int lines) const;

private:
    void run();
    void write(const TExchange &exchange);
    void rotate();

    // Exchanges waiting that wake the writer before WriteEvery is up.
    static constexpr size_t WakeAfter = 64;

    const QString FFolder;
    const qint64 FFileBytes;
    const int FFiles;
    mutable std::mutex FLock;
    std::condition_variable FWake;
    std::condition_variable FWritten;
    std::deque<TExchange> FWaiting;
    QList<TExchangeSummary> FRecent;
    quint64 FAdded = 0;
    quint64 FDone = 0;
    bool FStopping = false;
    bool FFlushing = false;
    std::thread FWriter;
};

// Makes log the observer of every exchange (SetExchangeObserver), for as long as it is installed;
// null removes it. The log lives while a request may still report to it.
void InstallSupportLog(std::shared_ptr<SupportLog> log);
// The log installed, or null.
std::shared_ptr<SupportLog> InstalledSupportLog();
