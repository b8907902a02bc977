#include "MenuEntries.h"

#include "Guard.h"
#include "ScanFeedback.h"
#include "ScreenLayout.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

// A key that types: a character or Enter, what a scanner sends. Shift, arrows and the back key
// are no part of a code.
bool types(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return true;
    const QString text = event->text();
    return !text.isEmpty() && text[0].isPrint();
}

} // namespace

MenuEntries::MenuEntries(QWidget *menu, QVBoxLayout *column, int height)
    : QObject(menu), FMenu(menu), FColumn(column), FHeight(height), FQuiet(new QTimer(this))
{
    FQuiet->setObjectName(QStringLiteral("MenuKeysQuietGap"));
    FQuiet->setSingleShot(true);
    FQuiet->setInterval(quietGap);
    connect(FQuiet, &QTimer::timeout, this, GuardedSlot(this, &MenuEntries::quietAgain));
}

QPushButton *MenuEntries::add(const char *name, const QString &text, std::function<void()> click)
{
    QPushButton *button = ScreenLayout::menuEntry(FColumn->parentWidget(), name, text, FHeight);
    FClicks.insert(button, std::move(click));
    ConnectClick(button, FMenu, [this, button] { FClicks.value(button)(); });
    FColumn->insertWidget(FCount++, button);
    return button;
}

void MenuEntries::mapKey(QChar typed, QPushButton *entry)
{
    FKeys.insert(typed, entry);
}

bool MenuEntries::keyPressed(QKeyEvent *event)
{
    const QString typed = event->text();
    QPushButton *entry = typed.size() == 1 ? FKeys.value(typed[0]) : nullptr;
    // A held key's repeats come long after its entry has run: neither an entry nor a burst.
    if (types(event) && !event->isAutoRepeat()) {
        if (FQuiet->isActive()) {
            FPending = nullptr;
            if (!std::exchange(FBurst, true))
                RefuseStrayScan(FMenu);
        } else {
            FPending = entry;
        }
        FQuiet->start();
    }
    if (!entry)
        return false;
    event->accept();
    return true;
}

void MenuEntries::quietAgain()
{
    FBurst = false;
    if (QPushButton *entry = std::exchange(FPending, nullptr))
        FClicks.value(entry)();
}
