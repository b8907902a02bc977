#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>

class QSize;
class QWidget;

// Whether the terminal runs in hand-held mode: "SchermoIntero" in the settings, "1" on and "0"
// off. Absent, or any other value: on when the primary screen's available area is a hand-held's
// (at most 480 by 800), off on a desktop.
bool HandHeldModeWanted(QSize availableScreen);
bool HandHeldModeWanted();

// Whether hand-held mode is on now: a HandHeldWindows that found it wanted is watching.
bool HandHeldModeOn();

// In hand-held mode every screen and dialog the terminal opens fills the screen, so they stack
// as on a phone: closing the top one shows the one beneath, and that one gets the keyboard back,
// for the scanner types into whatever has the focus. The messages that take no input are no
// windows there but panels inside their screen (MessagePanel.h). Popups, tooltips and the like
// are left as they are. Text is never smaller than the hand-held's running text. Out of
// hand-held mode it does nothing. Watches the whole application
// while it lives; one is enough.
class HandHeldWindows final : public QObject
{
    Q_OBJECT

public:
    // Decides the mode now, from the settings and the primary screen.
    explicit HandHeldWindows(QObject *parent = nullptr);
    ~HandHeldWindows() override;

    bool active() const { return FActive; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void opened(QWidget *window);
    void fillScreen(QWidget *window);
    void closed(QWidget *window);

    // The full-screen windows that are up, the top one last.
    QList<QPointer<QWidget>> FStack;
    bool FActive;
    // The application's font before, given back when the mode ends.
    QFont FDesktopFont;
};
