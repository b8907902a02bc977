#include "LastScanLine.h"

#include "FormTranslations.h"
#include "HandHeld.h"
#include "Localisation.h"

#include <QTextLayout>

namespace {
constexpr int mostLines = 2;
} // namespace

LastScanLine::LastScanLine(QWidget *parent, const char *objectName) : WrappedLabel(QString(), parent)
{
    setObjectName(QLatin1String(objectName));
    setTextFormat(Qt::PlainText); // host data, never markup
    // Its texts are the workflow's messages, filled in as scans are taken, not a caption.
    KeepOutOfTranslations(this);
    SetTextSize(this, HandHeld::Pt::Text);
    // A line's room even while empty: the first scan taken must not move the scan edit down.
    setMinimumHeight(fontMetrics().lineSpacing());
}

void LastScanLine::Show(const QString &text)
{
    FText = text;
    // setText schedules the paint with the scan's flash; nothing is painted twice on a scan.
    fit();
}

QSize LastScanLine::sizeHint() const
{
    return {0, heightForWidth(width())};
}

QSize LastScanLine::minimumSizeHint() const
{
    return {0, fontMetrics().height()};
}

void LastScanLine::resizeEvent(QResizeEvent *event)
{
    WrappedLabel::resizeEvent(event);
    fit();
}

void LastScanLine::fit()
{
    const int width = contentsRect().width();
    // The step's page is laid out again at every scan: the same text at the same width is
    // broken as before.
    if (FText == FFittedText && width == FFittedWidth && font() == FFittedFont)
        return;
    FFittedText = FText;
    FFittedWidth = width;
    FFittedFont = font();
    QString shown = FText;
    if (width > 0 && !FText.isEmpty()) {
        // Broken as the label breaks it, at word boundaries.
        QTextLayout layout(FText, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        int lastStart = 0;
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (++lines == mostLines)
                lastStart = line.textStart();
        }
        layout.endLayout();
        if (lines > mostLines)
            shown = FText.left(lastStart).trimmed() + u'\n' +
                    fontMetrics().elidedText(FText.mid(lastStart), Qt::ElideRight, width);
    }
    setToolTip(shown == FText ? QString() : FText);
    if (text() != shown)
        setText(shown);
}

QString LastScanText(int situation, int message, const QString &italian, const QStringList &args)
{
    QString filled;
    if (!FormatTextArguments(italian, args, filled))
        filled = italian;
    return TranslateFormat(situation, message, args, filled);
}
