#pragma once

#include "Guard.h"
#include "HandHeld.h"

#include <QObject>
#include <QPushButton>
#include <QVBoxLayout>

class HeaderBar;
class QLineEdit;
class QString;
class QWidget;

// The parts the shell's screens (login, company selection, settings) are made of, sized for a
// finger on the hand-held.

struct ShellScreenLayout
{
    HeaderBar *header;
    // The screen's controls go here, top to bottom, under the header.
    QVBoxLayout *content;
};

// Gives screen (a window of its own) the hand-held's size and text that reads at arm's
// length, and lays out the header with title over the content.
ShellScreenLayout SetUpShellScreen(QWidget *screen, const QString &title);

// An edit box called name, high enough for a fingertip.
QLineEdit *AddTouchEdit(QWidget *screen, const char *name);

// A button called name that a finger hits reliably; a touch runs handler, guarded.
template <class Screen>
QPushButton *AddTouchButton(Screen *screen, const char *name, const QString &text, void (Screen::*handler)())
{
    auto *button = new QPushButton(text, screen);
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(HandHeld::Height::TouchButton);
    ConnectClick(button, screen, handler);
    return button;
}
