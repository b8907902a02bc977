#pragma once

#include <QFrame>

class ClickableLabel;
class QPropertyAnimation;

// The slide-in drawer of a screen: a panel as high as the screen that slides in over its left
// side. While it is open the rest of the screen is dimmed, and a touch there closes the drawer,
// as on the hand-held's own navigation drawers. Entries are placed on it by the screen.
class Drawer final : public QFrame
{
    Q_OBJECT

public:
    // Hidden until showDrawer().
    Drawer(QWidget *screen, int width);

    void showDrawer();
    void hideDrawer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitToScreen();
    void slideTo(int x);

    QWidget *FScreen;
    ClickableLabel *FShade;
    QPropertyAnimation *FSlide;
    bool FOpen = false;
};
