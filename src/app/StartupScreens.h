#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <map>

class TImpostazioniForm;

// The menu's start-up list: one instance of each of these screens and step frames, owned by the
// menu. Nothing opens them (screens are opened as new instances) except the settings screen,
// which the login screen's gear shows; their constructors act on nothing but themselves, so each
// is made the first time it is asked for, not while the terminal starts.
class StartupScreens final
{
    Q_DISABLE_COPY_MOVE(StartupScreens)

public:
    explicit StartupScreens(QWidget *menu);

    // Their names (object name, else class), in the list's order.
    static QStringList Names();
    // The screen or step frame called name, made now if it was not yet; null for another name.
    // A step frame waits in a hidden window of its own ("StartupFrames"), out of the menu's
    // controls (its texts and its translations) and off the screen.
    QWidget *Screen(const QString &name);
    TImpostazioniForm *Impostazioni();

private:
    QWidget *Frames();

    QWidget *FMenu;
    QPointer<QWidget> FFrames;
    std::map<QString, QPointer<QWidget>> FMade;
};
