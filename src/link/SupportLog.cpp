#include "SupportLog.h"

#include "SettingsStore.h"
#include "SupportLogText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr char fileName[] = "supporto.log";

std::mutex installedLock;
std::shared_ptr<SupportLog> installed;

QString outcomeOf(const TExchange &exchange)
{
    if (!exchange.failure.isEmpty())
        return exchange.failure;
    const QString status = AnswerStatus(exchange.answer);
    return status.isEmpty() ? QStringLiteral("HTTP %1").arg(exchange.httpStatus)
                            : QStringLiteral("HTTP %1, Status %2").arg(exchange.httpStatus).arg(status);
}

} // namespace

SupportLog::SupportLog(const QString &folder, qint64 fileBytes, int files)
    : FFolder(folder), FFileBytes(fileBytes), FFiles(qMax(1, files))
{
    QDir().mkpath(folder);
    FWriter = std::thread([this] { run(); });
}

SupportLog::~SupportLog()
{
    {
        const std::lock_guard locked(FLock);
        FStopping = true;
    }
    FWake.notify_one();
    FWriter.join();
}

QString SupportLog::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString SupportLog::filePath() const
{
    return QDir(FFolder).filePath(QLatin1String(fileName));
}

void SupportLog::add(const TExchange &exchange)
{
    // The writer is not woken for every exchange: waking it costs the request's thread a system
    // call and, on a hand-held's one or two cores, the processor while the next scan is handled.
    bool wake = false;
    {
        const std::lock_guard locked(FLock);
        FWaiting.push_back(exchange);
        ++FAdded;
        wake = FWaiting.size() >= WakeAfter;
    }
    if (wake)
        FWake.notify_one();
}

void SupportLog::flush()
{
    std::unique_lock locked(FLock);
    const quint64 target = FAdded;
    FFlushing = true;
    FWake.notify_one();
    FWritten.wait(locked, [&] { return FDone >= target; });
}

QList<TExchangeSummary> SupportLog::recent() const
{
    const std::lock_guard locked(FLock);
    return FRecent;
}

QStringList SupportLog::tail(int lines) const
{
    // The newest file first, then the one before it while lines are missing.
    QStringList kept;
    for (int n = 0; n < FFiles && kept.size() < lines; ++n) {
        QFile file(n == 0 ? filePath() : filePath() + u'.' + QString::number(n));
        if (!file.open(QIODevice::ReadOnly))
            break;
        // Enough of the file's end for the lines asked, however long the bodies.
        file.seek(qMax<qint64>(0, file.size() - 64 * 1024));
        QStringList fileLines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        if (file.size() > 64 * 1024 && !fileLines.isEmpty())
            fileLines.removeFirst(); // cut in the middle
        kept = fileLines + kept;
    }
    return kept.mid(qMax(0, int(kept.size()) - lines));
}

void SupportLog::run()
{
    std::unique_lock locked(FLock);
    for (;;) {
        FWake.wait_for(locked, WriteEvery,
                       [this] { return FStopping || FFlushing || FWaiting.size() >= WakeAfter; });
        FFlushing = false;
        if (FWaiting.empty()) {
            if (FStopping)
                return; // everything written
            FWritten.notify_all();
            continue;
        }
        std::deque<TExchange> batch;
        batch.swap(FWaiting);
        locked.unlock();
        for (const TExchange &exchange : batch) {
            try {
                write(exchange);
            } catch (...) {
                // a line lost, never the log's thread
            }
        }
        locked.lock();
        FDone += batch.size();
        FWritten.notify_all();
    }
}

void SupportLog::write(const TExchange &exchange)
{
    TExchangeSummary summary{exchange.started.toLocalTime(), exchange.path, outcomeOf(exchange), exchange.elapsed,
                             !exchange.failure.isEmpty()};
    {
        const std::lock_guard locked(FLock);
        FRecent.append(std::move(summary));
        if (FRecent.size() > RecentCount)
            FRecent.removeFirst();
    }
    QString text = SupportLogLine(exchange);
    if (ReadSetting(QStringLiteral("LogCompleto")) == u"1")
        text += u'\n' + SupportLogBodies(exchange, FFileBytes / 8);
    const QByteArray bytes = (text + u'\n').toUtf8();
    if (QFileInfo(filePath()).size() + bytes.size() > FFileBytes)
        rotate();
    // Opened for each exchange: a file rotated or removed by hand is simply made anew.
    QFile file(filePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(bytes);
}

void SupportLog::rotate()
{
    const QString base = filePath();
    const auto numbered = [&](int n) { return n == 0 ? base : base + u'.' + QString::number(n); };
    QFile::remove(numbered(FFiles - 1));
    for (int n = FFiles - 2; n >= 0; --n)
        QFile::rename(numbered(n), numbered(n + 1));
}

void InstallSupportLog(std::shared_ptr<SupportLog> log)
{
    {
        const std::lock_guard locked(installedLock);
        installed = log;
    }
    if (log)
        SetExchangeObserver([log](const TExchange &exchange) { log->add(exchange); });
    else
        SetExchangeObserver({});
}

std::shared_ptr<SupportLog> InstalledSupportLog()
{
    const std::lock_guard locked(installedLock);
    return installed;
}
