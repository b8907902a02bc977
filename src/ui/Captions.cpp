/*
 * Builds a label's caption from its translated text plus a value, and formats counts with the
 * default locale's digit grouping.
 */
#include "Captions.h"

#include "Localisation.h"

#include <QLocale>

QString CaptionText(int situation, int message, const QString &defaultCaption, const QString &separator,
                    const QString &value)
{
    return TranslateText(situation, message, defaultCaption) + separator + value;
}

QString FormatCount(qint64 count)
{
    return QLocale().toString(count);
}
