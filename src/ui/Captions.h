#pragma once

#include <QString>

// A label's text: its translated caption (situation, message, Italian default), the
// separator (": " in most screens) and the value.
QString CaptionText(int situation, int message, const QString &defaultCaption, const QString &separator,
                    const QString &value);

// A count as "###,##0": no decimals, thousands grouped as the operator's locale groups them.
QString FormatCount(qint64 count);
