#pragma once

#include "TImpostazioniForm.h"
#include "TLoginForm.h"

#include <QApplication>
#include <QEvent>

// The screens of type Form the operator has in front of them.
template <class Form>
inline QList<Form *> openScreens()
{
    QList<Form *> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<Form *>(w); form && form->isVisible())
            open.append(form);
    return open;
}

inline QList<TImpostazioniForm *> openSettingsScreens()
{
    return openScreens<TImpostazioniForm>();
}

inline QList<TLoginForm *> openLoginScreens()
{
    return openScreens<TLoginForm>();
}

// Counts the login screens that come up while it lives, even those closed again at once.
class LoginScreensShown final : public QObject
{
public:
    LoginScreensShown() { qApp->installEventFilter(this); }
    ~LoginScreensShown() override { qApp->removeEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TLoginForm *>(watched))
            ++count;
        return false;
    }
};
