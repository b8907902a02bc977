#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

// The application's event loop from begin, which leads to a quit, to its end; its exit code.
inline int RunUntilQuit(const std::function<void()> &begin)
{
    QTimer::singleShot(0, qApp, begin);
    // Only a guard: an application that never ends fails here instead of hanging.
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    hang.start(10000);
    return QCoreApplication::exec();
}

// Runs test's slots without QTest's crash handler, which would take SIGTERM, SIGINT and SIGHUP
// from the application.
inline int ExecWithoutCrashHandler(QObject *test)
{
    QStringList arguments = QCoreApplication::arguments();
    arguments << QStringLiteral("-nocrashhandler");
    return QTest::qExec(test, arguments);
}
