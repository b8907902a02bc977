#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class MenuEntries;
class QPushButton;

// A sub-menu of the main menu (goods in, repositioning, goods out, checks): a window of the
// hand-held's size with its numbered entries (MenuEntries), each opening a new screen owned by
// the menu.
//
// The menu's texts (its situation) and the host's button rules (its main-menu button) are
// loaded once: when the menu is first shown, or at creation when the menu's constructor calls
// LoadTextsAndRules() after adding its entries.
class TSubMenuForm : public QWidget
{
    Q_OBJECT

protected:
    // A new top-level menu owned by owner (the main menu), 376 by 608, titled caption.
    TSubMenuForm(QWidget *owner, const char *objectName, const QString &caption, int situation, int button);

    // Adds the next button, full width; a touch, or a key mapped to it, runs click.
    QPushButton *addEntry(const char *name, const QString &text, std::function<void()> click);
    template <class Menu>
    QPushButton *addEntry(const char *name, const QString &text, void (Menu::*click)())
    {
        return addEntry(name, text, [this, click] { (static_cast<Menu *>(this)->*click)(); });
    }
    // Typing `typed` runs entry's click.
    void mapKey(QChar typed, QPushButton *entry);

    // Runs, in this order: Inizializza, the translations of the menu's situation, the host's
    // rules for its button, RulesApplied with the rule text found (empty when none).
    void LoadTextsAndRules();
    virtual void Inizializza() {}
    virtual void RulesApplied(const QString &rule) { Q_UNUSED(rule); }

    // Creates a new Screen owned by the menu (the menu first, then args) and shows it.
    template <class Screen, class... Args>
    Screen *OpenScreen(Args &&...args)
    {
        auto *screen = new Screen(this, std::forward<Args>(args)...);
        adoptScreen(screen);
        screen->show();
        return screen;
    }

    void FormKeyDown(QKeyEvent *event);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void adoptScreen(QWidget *screen);

    MenuEntries *FEntries;
    int FSituation;
    int FButton;
    bool FTextsLoaded = false;
};
