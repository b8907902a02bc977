#pragma once

#include <QString>

// Numbers as the operator reads and types them on the device: the decimal separator of the
// device's locale (the default QLocale, which follows the system's), never a thousands
// separator, so that what is shown in an edit reads back as the same value.

// Up to 15 significant digits, no trailing zeros: 120 as "120", one and a half as "1,5" where
// the separator is a comma.
QString FormatDecimal(double value);

// Exactly `decimals` decimals: 24 with two as "24,00" where the separator is a comma.
QString FormatFixed(double value, int decimals);

// The outcome of reading a number the operator typed: the value, or the text that says what is
// wrong with it, naming the field.
template <class T>
struct ParsedNumber
{
    T value{};
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// A decimal number with the device's decimal separator. Refused, with a message naming field:
// an empty text, grouping ("1.500" in an Italian locale is not 1500, and not 1.5 either), the
// other separator, units or other letters, "inf", "nan", and values too large for a double.
ParsedNumber<double> ParseDecimal(const QString &text, const QString &field);

// A whole number that fits 32 bits, without grouping or decimals ("3a" and "3,0" are refused).
ParsedNumber<qint32> ParseWholeNumber(const QString &text, const QString &field);
