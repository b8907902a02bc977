#include "HandHeldWindows.h"
#include "TApplication.h"
#include "TMainForm.h"

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    // Before the first window: on a hand-held every screen and dialog opens full-screen.
    const HandHeldWindows handHeld;
    TMainForm mainForm;
    mainForm.show();
    // Not every window system activates a new window by itself; the chain runs on activation.
    mainForm.activateWindow();
    return app.exec();
}
