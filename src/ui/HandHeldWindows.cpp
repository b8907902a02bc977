#include "HandHeldWindows.h"

#include "HandHeld.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

const QString settingKey = QStringLiteral("SchermoIntero");
constexpr QSize handHeldScreen(480, 800);
// The active HandHeldWindows alive.
int watching = 0;

// The terminal's screens and dialogs, as against popups, tooltips and the like, which open
// over a window and go with it.
bool isScreenOrDialog(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

// A window that opens without taking the keyboard (a message that leaves it to its owner)
// must not get it when the one above it closes either.
bool takesKeyboard(const QWidget *window)
{
    return !window->testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

} // namespace

bool HandHeldModeWanted(QSize availableScreen)
{
    const QString value = ReadSetting(settingKey);
    if (value == u"1")
        return true;
    if (value == u"0")
        return false;
    return availableScreen.isValid() && availableScreen.width() <= handHeldScreen.width() &&
           availableScreen.height() <= handHeldScreen.height();
}

bool HandHeldModeWanted()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return HandHeldModeWanted(screen ? screen->availableSize() : QSize());
}

bool HandHeldModeOn()
{
    return watching > 0;
}

HandHeldWindows::HandHeldWindows(QObject *parent) : QObject(parent), FActive(HandHeldModeWanted())
{
    if (FActive) {
        qApp->installEventFilter(this);
        ++watching;
        // No text on the hand-held is smaller than its running text, also where a screen
        // letters nothing itself (a list, a message box).
        FDesktopFont = QApplication::font();
        QFont font = FDesktopFont;
        font.setPointSize(HandHeld::Pt::Text);
        QApplication::setFont(font);
    }
}

HandHeldWindows::~HandHeldWindows()
{
    if (FActive) {
        qApp->removeEventFilter(this);
        --watching;
        QApplication::setFont(FDesktopFont);
    }
}

bool HandHeldWindows::eventFilter(QObject *watched, QEvent *event)
{
    // Spontaneous shows and hides are the window system's (a restore, a minimise), not the
    // terminal opening or closing a window.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::ShowToParent || type == QEvent::Hide) && !event->spontaneous() &&
        watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (isScreenOrDialog(widget)) {
            // Full-screen before the window system maps the window, and again once the window
            // is up: a window that sizes or places itself as it opens (a message box fitting
            // its text) has left the state by then.
            if (type == QEvent::Hide)
                closed(widget);
            else
                opened(widget);
        }
    } else if (type == QEvent::LayoutRequest && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // A message box fixes its size to its text each time it lays itself out, which also
        // ends full-screen; a window system then keeps it at that size. Once it has done so
        // (after this filter), it is made full-screen again.
        if (isScreenOrDialog(widget) && widget->isVisible())
            QMetaObject::invokeMethod(
                this, [this, window = QPointer<QWidget>(widget)] {
                    if (window && window->isVisible() && FStack.contains(window))
                        fillScreen(window);
                },
                Qt::QueuedConnection);
    }
    return false;
}

void HandHeldWindows::opened(QWidget *window)
{
    FStack.removeAll(window);
    FStack.append(window);
    fillScreen(window);
}

void HandHeldWindows::fillScreen(QWidget *window)
{
    if (window->isFullScreen() && window->maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        return;
    // A window of fixed size could not grow to the screen: the window system would refuse or
    // cut it. Its own minimum still holds.
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Also placed on the screen: a window that placed itself as it opened (a dialog centred
    // over its owner) would otherwise keep that place where the window system leaves it.
    if (const QScreen *screen = window->screen())
        window->setGeometry(screen->geometry());
    // Only the state: activating is the window's own business, and some open without it.
    window->setWindowState((window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                           Qt::WindowFullScreen);
}

void HandHeldWindows::closed(QWidget *window)
{
    FStack.removeAll(window);
    FStack.removeAll(nullptr);
    // The window beneath is in front of the operator now; where the window system does not
    // give it the keyboard by itself, the scanner's keys would go nowhere.
    for (auto it = FStack.crbegin(); it != FStack.crend(); ++it) {
        QWidget *beneath = *it;
        if (beneath->isVisible() && takesKeyboard(beneath)) {
            if (QApplication::activeWindow() != beneath)
                beneath->activateWindow();
            return;
        }
    }
}
