#pragma once

#include <QFrame>

class ClickableLabel;
class QPropertyAnimation;

// The slide-in drawer of a screen: a panel as high as the screen that slides in over its left
// side. While it is open the rest of the screen is dimmed, and a touch there closes the drawer,
// as on the hand-held's own navigation drawers. The screen adds its entries, each where it
// wants it.
class Drawer final : public QFrame
{
    Q_OBJECT

public:
    // Hidden until showDrawer().
    Drawer(QWidget *screen, int width);

    // A touchable entry at y, as wide as the drawer less a margin at each side.
    ClickableLabel *addEntry(const char *name, const QString &text, int y);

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
