/*
 * Builds the common parts of the shell's screens: a window at the hand-held's size with a larger
 * font, a header bar over an inset content layout, and edit boxes tall enough for a finger.
 */
#include "ScreenParts.h"

#include "HandHeld.h"
#include "HeaderBar.h"

#include <QLineEdit>

ShellScreenLayout SetUpShellScreen(QWidget *screen, const QString &title)
{
    screen->setWindowTitle(title);
    screen->resize(HandHeld::Screen);
    QFont big = screen->font();
    big.setPointSize(HandHeld::Pt::Text);
    screen->setFont(big);

    auto *header = new HeaderBar(title, screen);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(12, 16, 12, 12);
    content->setSpacing(8);
    // The outer layout has no margin or spacing, so the header reaches the window's edges; only
    // the content layout below it is inset.
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(content, 1);
    return {header, content};
}

QLineEdit *AddTouchEdit(QWidget *screen, const char *name)
{
    auto *edit = new QLineEdit(screen);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumHeight(HandHeld::Height::TouchEdit);
    return edit;
}
