#include "OperatorLine.h"

#include "FormTranslations.h"
#include "Session.h"

#include <QEvent>

OperatorLine::OperatorLine(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("LabelOperatore"));
    setAlignment(Qt::AlignCenter);
    KeepOutOfTranslations(this);
    window()->installEventFilter(this);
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
    FFullText = text;
    setToolTip(text);
    setVisible(!text.isEmpty());
    showFitting();
}

QSize OperatorLine::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(FFullText), fontMetrics().height()};
}

QSize OperatorLine::minimumSizeHint() const
{
    // Any width: the text is cut to the room there is.
    return {0, fontMetrics().height()};
}

bool OperatorLine::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        refresh();
    return QLabel::eventFilter(watched, event);
}

void OperatorLine::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showFitting();
}

void OperatorLine::showFitting()
{
    setText(fontMetrics().elidedText(FFullText, Qt::ElideRight, contentsRect().width()));
}
