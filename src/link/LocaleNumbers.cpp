/*
 * Formats and reads numbers with the device's locale and no thousands separator. Each call builds
 * a fresh locale through deviceLocale, so formatting and parsing always agree on separators. The
 * parsers return the value with an empty error, or 0 with a message naming the field.
 */
#include "LocaleNumbers.h"

#include <QLocale>

#include <cmath>

namespace {

// The device's locale, told to neither write nor accept a thousands separator.
QLocale deviceLocale()
{
    QLocale locale;
    // Rejecting grouping makes "1.500" fail in an Italian locale instead of reading as 1500, and
    // omitting it keeps formatted text readable back.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

} // namespace

QString FormatDecimal(double value)
{
    // With 'g' and 15 significant digits, trailing zeros are dropped: 120 gives "120".
    return deviceLocale().toString(value, 'g', 15);
}

QString FormatFixed(double value, int decimals)
{
    return deviceLocale().toString(value, 'f', decimals);
}

ParsedNumber<double> ParseDecimal(const QString &text, const QString &field)
{
    // Whitespace-only text is refused before the locale sees it.
    if (text.trimmed().isEmpty())
        return {0, field + QStringLiteral(": manca il valore")};
    const QLocale locale = deviceLocale();
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    // The locale reads "inf" and "nan" as numbers; no field of the terminal can hold them.
    if (!ok || !std::isfinite(value))
        return {0, field + QStringLiteral(": ") + quoted(text) + QStringLiteral(" non è un numero (separatore decimale ")
                       + quoted(locale.decimalPoint()) + QStringLiteral(", senza separatore delle migliaia)")};
    return {value, {}};
}

ParsedNumber<qint32> ParseWholeNumber(const QString &text, const QString &field)
{
    if (text.trimmed().isEmpty())
        return {0, field + QStringLiteral(": manca il valore")};
    bool ok = false;
    // toInt clears ok for values beyond 32 bits and for decimals such as "3,0".
    const qint32 value = deviceLocale().toInt(text, &ok);
    if (!ok)
        return {0, field + QStringLiteral(": ") + quoted(text) + QStringLiteral(" non è un numero intero")};
    return {value, {}};
}
