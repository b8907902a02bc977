#pragma once

#include <QtGlobal>

// Whether the application is handling a quit (from the window system, the session, SIGTERM or
// SIGINT, or the terminal's own "Esci"): every window is being closed for good, so none may
// refuse to close for want of an answer and none may open another in its place.
bool ApplicationQuitting();

// ApplicationQuitting() is true while one lives; the application object holds one while it
// handles a quit.
class QuitInProgress final
{
public:
    QuitInProgress();
    ~QuitInProgress();

private:
    Q_DISABLE_COPY_MOVE(QuitInProgress)

    bool FPrevious;
};
