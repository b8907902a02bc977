/*
 * Turns CR LF and any lone CR into line feeds, pairs first, so "a\r\nb" gets one break, not two.
 */
#include "DisplayLines.h"

QString DisplayLines(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    return lines;
}
