#include "LastScanLine.h"

#include "HandHeld.h"
#include "Localisation.h"

LastScanLine::LastScanLine(QWidget *parent, const char *objectName) : QLabel(parent)
{
    setObjectName(QLatin1String(objectName));
    setWordWrap(true);
    setTextFormat(Qt::PlainText); // host data, never markup
    SetTextSize(this, HandHeld::Pt::Text);
    // A line's room even while empty: the first scan taken must not move the scan edit down.
    setMinimumHeight(fontMetrics().lineSpacing());
}

void LastScanLine::Show(const QString &text)
{
    setText(text);
    repaint();
}

QString LastScanText(int situation, int message, const QString &italian, const QStringList &args)
{
    QString filled;
    if (!FormatTextArguments(italian, args, filled))
        filled = italian;
    return TranslateFormat(situation, message, args, filled);
}
