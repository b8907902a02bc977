#include "AfterFirstPaint.h"
#include "CurlLibrary.h"
#include "HandHeldWindows.h"
#include "NetworkWait.h"
#include "ScanSounds.h"
#include "SupportLog.h"
#include "TApplication.h"
#include "TMainForm.h"

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    // Every exchange with the host, for whoever supports the terminal (README, "Support").
    InstallSupportLog(std::make_shared<SupportLog>(SupportLog::DefaultFolder()));
    // Before the first window: on a hand-held every screen and dialog opens full-screen.
    const HandHeldWindows handHeld;
    // A request that never reached the host is sent again while the operator sees why.
    const NetworkWait networkWait;
    TMainForm mainForm;
    // Loaded once the menu shows, long before anybody can scan (the login screen comes first),
    // so that the first sound starts at once and the login's request finds libcurl loaded
    // without either holding up the first screen. libcurl after the sounds: loading it holds
    // the dynamic loader's lock, which the sounds' plugins would wait for.
    new AfterFirstPaint([] {
        InstallScanSoundPlayer(std::make_unique<ScanSounds>());
        PreloadCurl();
    });
    mainForm.show();
    // Not every window system activates a new window by itself; the chain runs on activation.
    mainForm.activateWindow();
    const int exitCode = app.exec();
    // Its sounds belong to the application's audio machinery, which goes with app.
    InstallScanSoundPlayer(nullptr);
    InstallSupportLog(nullptr);
    return exitCode;
}
