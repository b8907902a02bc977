/*
 * A side panel that slides in from the left over a screen, with a dimming shade behind it that
 * closes the panel on a touch. FOpen is the state that showDrawer and hideDrawer switch, and each
 * starts a slide from wherever the panel is. The panel is hidden only when a slide ends while
 * closed. An event filter on the screen keeps the shade and the panel sized to it.
 */
#include "Drawer.h"

#include "ClickableLabel.h"
#include "Guard.h"
#include "HandHeld.h"

#include <QEvent>
#include <QPropertyAnimation>

Drawer::Drawer(QWidget *screen, int width)
    : QFrame(screen), FScreen(screen), FShade(new ClickableLabel(screen)),
      FSlide(new QPropertyAnimation(this, "pos", this))
{
    setFixedWidth(width);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    FShade->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 90);"));
    FShade->setCursor(Qt::ArrowCursor);
    ConnectClick(FShade, this, &Drawer::hideDrawer);

    FSlide->setDuration(150);
    FSlide->setEasingCurve(QEasingCurve::OutCubic);
    // A slide that ends while the drawer is open leaves it shown; only the end of a closing slide
    // hides it.
    connect(FSlide, &QPropertyAnimation::finished, this, GuardedSlot([this] {
        if (!FOpen)
            hide();
    }));

    FShade->hide();
    hide();
    fitToScreen();
    screen->installEventFilter(this);
}

ClickableLabel *Drawer::addEntry(const char *name, const QString &text, int y)
{
    auto *entry = new ClickableLabel(text, this);
    entry->setObjectName(QLatin1String(name));
    entry->setGeometry(8, y, width() - 16, HandHeld::Height::DrawerEntry);
    entry->setIndent(8);
    SetTextSize(entry, HandHeld::Pt::Text);
    return entry;
}

void Drawer::showDrawer()
{
    if (FOpen)
        return;
    FOpen = true;
    fitToScreen();
    FShade->show();
    FShade->raise();
    // Only a hidden drawer starts off-screen at -width. One still sliding out turns back from
    // where it is.
    if (!isVisible())
        move(-width(), 0);
    show();
    raise();
    slideTo(0);
}

void Drawer::hideDrawer()
{
    if (!FOpen)
        return;
    FOpen = false;
    // The shade goes at once, so a touch during the slide already reaches the screen.
    FShade->hide();
    // At x = -width the whole panel lies just past the screen's left edge.
    slideTo(-width());
}

bool Drawer::eventFilter(QObject *watched, QEvent *event)
{
    // Every event is passed on; the filter only reacts to the screen's resizes.
    if (watched == FScreen && event->type() == QEvent::Resize)
        fitToScreen();
    return QFrame::eventFilter(watched, event);
}

void Drawer::fitToScreen()
{
    FShade->setGeometry(FScreen->rect());
    resize(width(), FScreen->height());
}

void Drawer::slideTo(int x)
{
    // Stopping first lets a new slide take over midway, starting from the current position.
    FSlide->stop();
    FSlide->setStartValue(pos());
    FSlide->setEndValue(QPoint(x, 0));
    FSlide->start();
}
