#pragma once

#include "LocalisationMessages.h"

#include <QString>
#include <QStringList>

// Every screen has Italian texts built in; the host's tables, one per situation (a number per
// screen), replace them at run time. The tables last loaded are kept for the screens' messages
// for the whole run. User-interface thread only.

// Keeps a copy of table as the situation's table, replacing the one held; no table (a missing
// answer) leaves the situation without one.
void StoreTranslations(int situation, const TLingueComponentResponse *table);

// The text of the first entry with key in language first, else in language second, else empty.
QString LookupTranslation(const QString &key, qint32 first, qint32 second,
                          const QList<TLingueComponentInfo> &list);

// The message's translated text exactly as stored, or defaultText when the situation has no
// table or the table no text for it.
QString TranslateText(int situation, int message, const QString &defaultText);

// The translated caption of the screen's control named component (as the host's table keys it:
// "Frame.Control" for a frame's), or defaultText: for a caption the screen completes while it runs.
QString TranslateCaption(int situation, const QString &component, const QString &defaultText);

// The message's translated text with its placeholders (%s, %0:s, %-10s, %%) filled from args.
// A placeholder that does not fit a text argument (%d, %f, ...), a missing argument or a
// malformed placeholder gives defaultText, which is never formatted: a host table can never
// make the terminal read beyond its arguments. With no arguments the translated text is used
// exactly as stored, as TranslateText does.
QString TranslateFormat(int situation, int message, const QStringList &args, const QString &defaultText);

// Fills format's placeholders from args; false when one does not fit. Exposed for tests.
bool FormatTextArguments(const QString &format, const QStringList &args, QString &out);
