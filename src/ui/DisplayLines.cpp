#include "DisplayLines.h"

QString DisplayLines(const QString &text)
{
    QString lines = text;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i] == u'\r' && (i + 1 == lines.size() || lines[i + 1] != u'\n'))
            lines[i] = u'\n';
    return lines;
}
