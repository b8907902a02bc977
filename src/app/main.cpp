#include "TApplication.h"
#include "TMainForm.h"

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TMainForm mainForm;
    mainForm.show();
    // Not every window system activates a new window by itself; the chain runs on activation.
    mainForm.activateWindow();
    return app.exec();
}
