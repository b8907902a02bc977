#include "TSubMenuForm.h"

#include "Guard.h"

#include "ButtonRules.h"
#include "FormTranslations.h"
#include "ScreenRelease.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TSubMenuForm::TSubMenuForm(QWidget *owner, const char *objectName, const QString &caption, int situation, int button)
    : QWidget(owner, Qt::Window), FButtons(new QVBoxLayout(this)), FSituation(situation), FButton(button)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    resize(376, 608);
    // 48 high and 8 apart, from the top, as wide as the screen allows.
    FButtons->setContentsMargins(9, 8, 9, 8);
    FButtons->setSpacing(8);
    FButtons->addStretch();
}

QPushButton *TSubMenuForm::addEntry(const char *name, const QString &text, std::function<void()> click)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setFixedHeight(48);
    QFont font = button->font();
    font.setPointSize(14);
    font.setBold(true);
    button->setFont(font);
    FClicks.insert(button, std::move(click));
    ConnectClick(button, this, [this, button] { FClicks.value(button)(); });
    FButtons->insertWidget(FButtons->count() - 1, button); // above the stretch
    return button;
}

void TSubMenuForm::mapKey(QChar typed, QPushButton *entry)
{
    FKeys.insert(typed, entry);
}

void TSubMenuForm::LoadTextsAndRules()
{
    if (FTextsLoaded)
        return;
    FTextsLoaded = true;
    Inizializza();
    LoadFormTranslations(this, FSituation, 532);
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
    const QString typed = event->text();
    QPushButton *entry = typed.size() == 1 ? FKeys.value(typed[0]) : nullptr;
    if (!entry) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A key held down opens one screen, not one per repeat.
    if (!event->isAutoRepeat())
        FClicks.value(entry)();
}

void TSubMenuForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    FClosed = true;
    releaseWhenUnused();
}

void TSubMenuForm::adoptScreen(QWidget *screen)
{
    if (!screen->isWindow())
        screen->setWindowFlag(Qt::Window);
    ReleaseWhenClosed(screen);
    // Queued: the screen is gone from the menu's children by the time this runs.
    connect(
        screen, &QObject::destroyed, &FScreenWatch,
        [this] {
            if (FClosed)
                releaseWhenUnused();
        },
        Qt::QueuedConnection);
}

void TSubMenuForm::releaseWhenUnused()
{
    // A screen the operator closed may still have a window of its own open (a pallet's data
    // half typed): the menu waits for that too.
    if (!HasOpenWindows(this))
        deleteLater();
}
