#include "TSubMenuForm.h"

#include "BackKey.h"
#include "ButtonRules.h"
#include "FormTranslations.h"
#include "Guard.h"
#include "HandHeld.h"
#include "MenuEntries.h"
#include "ScreenRelease.h"
#include "Situations.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TSubMenuForm::TSubMenuForm(QWidget *owner, const char *objectName, const QString &caption, int situation, int button)
    : QWidget(owner, Qt::Window), FSituation(situation), FButton(button)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    resize(HandHeld::Screen);
    // 48 high and 8 apart, from the top, as wide as the screen allows.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(9, 8, 9, 8);
    column->setSpacing(8);
    column->addStretch();
    FEntries = new MenuEntries(this, column, HandHeld::Height::MenuEntry);
    // Every sub-menu's last entry, "Chiudi", only closes it.
    OnBackKey(this, [this] { close(); });
    // A closed menu goes once none of the screens it opened is still open.
    ReleaseWhenClosed(this);
}

QPushButton *TSubMenuForm::addEntry(const char *name, const QString &text, std::function<void()> click)
{
    return FEntries->add(name, text, std::move(click));
}

void TSubMenuForm::mapKey(QChar typed, QPushButton *entry)
{
    FEntries->mapKey(typed, entry);
}

void TSubMenuForm::LoadTextsAndRules()
{
    if (FTextsLoaded)
        return;
    FTextsLoaded = true;
    Inizializza();
    LoadFormTranslations(this, FSituation, Situazioni::Progetto);
    RulesApplied(ApplyButtonRules(this, FButton));
}

void TSubMenuForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the task bar is no new opening of the menu.
    if (!event->spontaneous())
        Guarded([this] { LoadTextsAndRules(); });
}

void TSubMenuForm::keyPressEvent(QKeyEvent *event)
{
    Guarded([this, event] { FormKeyDown(event); });
}

void TSubMenuForm::FormKeyDown(QKeyEvent *event)
{
    if (!FEntries->keyPressed(event))
        QWidget::keyPressEvent(event);
}

void TSubMenuForm::adoptScreen(QWidget *screen)
{
    if (!screen->isWindow())
        screen->setWindowFlag(Qt::Window);
    ReleaseWhenClosed(screen);
}
