/*
 * Keeps the host's translation tables for the run and answers text lookups from them, falling back
 * to the caller's built-in text. StoreTranslations fills one process-wide hash keyed by the
 * situation number in decimal. TranslateText, TranslateCaption and TranslateFormat find the
 * situation's table and search its entries for the key, first in the table's first language and
 * then in its second. Message numbers become "#MSG" keys. An empty result from any step means the
 * default text. TranslateFormat also fills "s" placeholders through FormatTextArguments, and any
 * placeholder that does not fit makes it return the default unformatted.
 */
#include "Localisation.h"

#include <QHash>

namespace {

// The latest table of each situation, keyed by the situation in decimal; lives for the run.
QHash<QString, TLingueComponentResponse> &translationCache()
{
    static QHash<QString, TLingueComponentResponse> cache;
    return cache;
}

// For example, message 7 gives "#MSG007" and message 1234 gives "#MSG1234", since the width is a
// minimum.
QString messageKey(int message)
{
    // "%3.3d": at least three digits, zero-padded
    return QStringLiteral("#MSG") + QStringLiteral("%1").arg(message, 3, 10, QLatin1Char('0'));
}

QString translatedKey(int situation, const QString &key)
{
    const auto &cache = translationCache();
    // The key is built exactly as StoreTranslations builds it, so situation 12 finds the entry
    // stored under "12".
    const auto it = cache.constFind(QString::number(situation));
    if (it == cache.constEnd())
        return {};
    // An entry whose text is empty reads the same as no entry, so the callers fall back to their
    // default.
    return LookupTranslation(key, it->FLingua1, it->FLingua2, it->FLingue);
}

QString translated(int situation, int message)
{
    return translatedKey(situation, messageKey(message));
}

} // namespace

void StoreTranslations(int situation, const TLingueComponentResponse *table)
{
    auto &cache = translationCache();
    const QString key = QString::number(situation);
    // Removing first is what leaves the situation with no table when table is null; a non-null
    // table replaces the held one either way.
    cache.remove(key);
    if (table)
        cache.insert(key, *table);
}

QString LookupTranslation(const QString &key, qint32 first, qint32 second,
                          const QList<TLingueComponentInfo> &list)
{
    // The first language wins even when a second-language entry comes earlier in the list; when
    // both codes are equal, the list is scanned twice to the same result.
    for (qint32 language : {first, second}) {
        for (const TLingueComponentInfo &entry : list) {
            if (entry.FCodiceLingua == language && entry.FComponentName == key)
                return entry.FTesto;
        }
    }
    return {};
}

QString TranslateText(int situation, int message, const QString &defaultText)
{
    const QString text = translated(situation, message);
    return text.isEmpty() ? defaultText : text;
}

QString TranslateCaption(int situation, const QString &component, const QString &defaultText)
{
    const QString text = translatedKey(situation, component);
    return text.isEmpty() ? defaultText : text;
}

QString TranslateFormat(int situation, int message, const QStringList &args, const QString &defaultText)
{
    QString text = translated(situation, message);
    // Without arguments the text is not a format at all: "100% pronto" stays as it is.
    if (!text.isEmpty() && !args.isEmpty() && !FormatTextArguments(text, args, text))
        text.clear();
    return text.isEmpty() ? defaultText : text;
}

bool FormatTextArguments(const QString &format, const QStringList &args, QString &out)
{
    // Placeholders: "%" [index ":"] ["-"] [width] ["." precision] type. Only "s" fits a text
    // argument; "*" widths would need a number argument and so do not fit either.
    QString result;
    result.reserve(format.size());
    qsizetype next = 0; // the argument the next placeholder without index takes
    const qsizetype n = format.size();
    // Reads at most six digits and reports whether it read any. In "%1234567s", width stops at
    // 123456, and the leftover "7" then fails the type check.
    auto readNumber = [&](qsizetype &i, qsizetype &value) {
        const qsizetype start = i;
        value = 0;
        while (i < n && format[i].isDigit() && i - start < 6)
            value = value * 10 + format[i++].digitValue();
        return i > start;
    };

    for (qsizetype i = 0; i < n; ++i) {
        if (format[i] != u'%') {
            result += format[i];
            continue;
        }
        // A lone "%" at the end of the format is malformed.
        if (++i >= n)
            return false;
        if (format[i] == u'%') {
            result += u'%';
            continue;
        }
        qsizetype index = -1, number = 0;
        const qsizetype save = i;
        // Digits count as an index only when ":" follows. Otherwise it rewinds so that they are
        // read again as a width: "%1:s" takes argument 1, and "%10s" takes the next argument
        // padded to 10.
        if (readNumber(i, number) && i < n && format[i] == u':') {
            index = number;
            ++i;
        } else {
            i = save;
        }
        bool left = false;
        if (i < n && format[i] == u'-') {
            left = true;
            ++i;
        }
        qsizetype width = 0, precision = -1;
        readNumber(i, width);
        if (i < n && format[i] == u'.') {
            ++i;
            if (!readNumber(i, precision))
                return false;
        }
        // The type may also be written "S".
        if (i >= n || format[i].toLower() != u's')
            return false;
        // Placeholders without an index continue after an indexed one: "%1:s %s" with a, b, c
        // gives "b c".
        if (index >= 0)
            next = index;
        if (next >= args.size())
            return false;
        QString value = args[next++];
        // Precision cuts the text first and width then pads it: "%-5.2s" with "abcdef" gives "ab"
        // followed by three blanks.
        if (precision >= 0)
            value.truncate(precision);
        if (value.size() < width)
            value = left ? value.leftJustified(width) : value.rightJustified(width);
        result += value;
    }
    out = result;
    return true;
}
