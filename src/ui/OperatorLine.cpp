/*
 * Fills the label from the current session, user then company, at construction and on each session
 * change; with no user the text stays empty.
 */
#include "OperatorLine.h"

#include "FormTranslations.h"
#include "Session.h"

OperatorLine::OperatorLine(QWidget *parent) : ElidedLabel(QString(), parent)
{
    setObjectName(QStringLiteral("LabelOperatore"));
    setAlignment(Qt::AlignCenter);
    KeepOutOfTranslations(this);
    OnSessionChange(this, [this] { refresh(); });
    refresh();
}

void OperatorLine::refresh()
{
    const std::shared_ptr<const TSessione> session = CurrentSession();
    QString text;
    if (session && !session->FUtente.isEmpty()) {
        text = session->FUtente;
        if (!session->FDitta.isEmpty())
            text += QStringLiteral(" · ") + session->FDitta;
    }
    setText(text);
    // A hidden line takes no room in its layout.
    setVisible(!text.isEmpty());
}
