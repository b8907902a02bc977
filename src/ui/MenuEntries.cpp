#include "MenuEntries.h"

#include "Guard.h"
#include "ScreenLayout.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

MenuEntries::MenuEntries(QWidget *menu, QVBoxLayout *column, int height)
    : QObject(menu), FMenu(menu), FColumn(column), FHeight(height)
{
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
    if (!entry)
        return false;
    event->accept();
    if (!event->isAutoRepeat())
        FClicks.value(entry)();
    return true;
}
