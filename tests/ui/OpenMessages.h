#pragma once

#include "Controls.h"
#include "ErrorDialogs.h"
#include "MessagePanel.h"
#include "OpenDialogs.h"
#include "TTermInfoForm.h"

#include <QLabel>

// The messages that take no input, wherever they stand: dialogs of their own, or in hand-held
// mode the message panel of their screen.

// The message panels up on the screens.
inline QList<MessagePanel *> openPanels()
{
    QList<MessagePanel *> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        for (MessagePanel *panel : w->findChildren<MessagePanel *>())
            // Each in its own screen, not in the screens that screen has opened.
            if (panel->isVisible() && panel->window() == w)
                open.append(panel);
    return open;
}

// How many messages the operator has in front of them: the message dialogs and the messages
// waiting in the panels.
inline int messagesUp()
{
    int up = int(openDialogs<TTermInfoForm>().size());
    for (const MessagePanel *panel : openPanels())
        up += panel->count();
    return up;
}

// A message dialog, else a panel: what shows a message; null when none does.
inline QWidget *shownMessage()
{
    if (const QList<TTermInfoForm *> dialogs = openDialogs<TTermInfoForm>(); !dialogs.isEmpty())
        return dialogs.constLast();
    const QList<MessagePanel *> panels = openPanels();
    return panels.isEmpty() ? nullptr : panels.constLast();
}

// The error dialog, else a panel showing an error; null when no error is up.
inline QWidget *shownError()
{
    if (QMessageBox *error = visibleErrorDialog())
        return error;
    for (MessagePanel *panel : openPanels())
        if (panel->shownKind() == TMessageKind::Error)
            return panel;
    return nullptr;
}

// The text of what shows a message or an error.
inline QString messageText(const QWidget *shown)
{
    if (const auto *error = qobject_cast<const QMessageBox *>(shown))
        return error->text();
    return controlOf<QLabel>(shown, QStringLiteral("LabelInfo"))->text();
}
