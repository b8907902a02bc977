#pragma once

#include "TApplication.h"

#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

// The hand-held's screen, in pixels.
inline constexpr QSize handHeldScreenSize(376, 608);

// Before the application is made: the offscreen platform with the hand-held's screen instead of
// its default 800 by 800. The platform reads its configuration from dir, which must outlive the
// application. False when it cannot be written.
inline bool UseHandHeldPlatform(const QTemporaryDir &dir)
{
    const QString config = dir.filePath(QStringLiteral("handheld-screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QStringLiteral(R"({"windowFrameMargins": false, "screens": [{"name": "handheld", "x": 0, "y": 0, )"
                                  R"("width": %1, "height": %2}]})")
                       .arg(handHeldScreenSize.width())
                       .arg(handHeldScreenSize.height())
                       .toUtf8()) < 0)
        return false;
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") + QFile::encodeName(config));
    return true;
}

// The main of a test that runs on the hand-held's screen: Test's slots on the offscreen platform
// at 376 by 608.
template <class Test>
int ExecOnHandHeldScreen(int argc, char *argv[])
{
    const QTemporaryDir dir;
    if (!UseHandHeldPlatform(dir))
        return 1;
    TApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
