#include "Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

#include <algorithm>
#include <iterator>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Shortest text that reads back as the same double, always with '.' whatever the locale.
QByteArray numberBytes(double v)
{
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QByteArray(buf, res.ptr - buf);
}

QString numberText(double v)
{
    return QString::fromLatin1(numberBytes(v));
}

// Nothing but code units up to 32. In UTF-8 every byte of a character beyond ASCII is above
// 127, so the bytes tell it as the text would.
bool isBlank(const QByteArray &utf8)
{
    return std::all_of(utf8.cbegin(), utf8.cend(), [](char c) { return uchar(c) <= 32; });
}

QString describe(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return numberText(v.toDouble());
    case QJsonValue::String: return u'"' + v.toString().left(40) + u'"';
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    default: return QStringLiteral("null");
    }
}

// QJsonDocument's limit of nested objects and arrays.
constexpr qsizetype kDeepest = 1024;

// One code unit as the host expects it (see JsonWriter), at out, which has room for six bytes;
// returns the end of what was written.
char *escaped(char *out, char16_t c)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const auto pair = [out](char second) {
        out[0] = '\\';
        out[1] = second;
        return out + 2;
    };
    switch (c) {
    case u'"': return pair('"');
    case u'\\': return pair('\\');
    case u'/': return pair('/');
    case u'\b': return pair('b');
    case u'\t': return pair('t');
    case u'\n': return pair('n');
    case u'\f': return pair('f');
    case u'\r': return pair('r');
    default:
        if (c >= 32 && c <= 127) {
            *out = char(c);
            return out + 1;
        }
        const char esc[] = {'\\', 'u', hex[(c >> 12) & 0xF], hex[(c >> 8) & 0xF], hex[(c >> 4) & 0xF], hex[c & 0xF]};
        return std::copy(std::begin(esc), std::end(esc), out);
    }
}

} // namespace

void JsonWriter::write(qint32 v)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    FOut.append(buf, res.ptr - buf);
}

void JsonWriter::write(double v)
{
    // JSON has no NaN or infinity; no operator input or host answer can produce one.
    FOut += std::isfinite(v) ? numberBytes(v) : QByteArrayLiteral("null");
}

void JsonWriter::write(bool v)
{
    FOut += v ? "true" : "false";
}

void JsonWriter::write(const QStringList &v)
{
    FOut += '[';
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (i)
            FOut += ',';
        string(v[i]);
    }
    FOut += ']';
}

void JsonWriter::string(QLatin1StringView s)
{
    string(s.size(), [&](qsizetype i) { return char16_t(s[i].unicode()); });
}

void JsonWriter::string(QStringView s)
{
    string(s.size(), [&](qsizetype i) { return s[i].unicode(); });
}

template <class CodeUnit>
void JsonWriter::string(qsizetype length, CodeUnit &&codeUnit)
{
    // Room for the worst case, every code unit written as \uXXXX, then cut to what was written.
    const qsizetype start = FOut.size();
    FOut.resize(start + 6 * length + 2);
    char *out = FOut.data() + start;
    *out++ = '"';
    for (qsizetype i = 0; i < length; ++i)
        out = escaped(out, codeUnit(i));
    *out++ = '"';
    FOut.truncate(out - FOut.constData());
}

void JsonReader::value(const QJsonValue &v, QString &field, const char *name)
{
    switch (v.type()) {
    case QJsonValue::String: field = v.toString(); return;
    case QJsonValue::Double: field = numberAsText(v, name); return;
    case QJsonValue::Bool: field = v.toBool() ? QStringLiteral("true") : QStringLiteral("false"); return;
    default: fail(name, v, "text");
    }
}

// A number as text. Codes such as an 18-digit SSCC may come as JSON numbers: a whole number
// keeps every digit up to the 64-bit range (a double would round it to 17 significant digits);
// a whole number beyond that has already lost digits in the parser and is refused rather than
// read as another code.
QString JsonReader::numberAsText(const QJsonValue &v, const char *name)
{
    const QVariant n = v.toVariant();
    if (n.typeId() == QMetaType::LongLong)
        return QString::number(n.toLongLong());
    const double d = v.toDouble();
    if (d == std::trunc(d) && std::abs(d) >= 0x1p63)
        fail(name, v, "text (a whole number too long to keep all its digits)");
    return numberText(d);
}

void JsonReader::value(const QJsonValue &v, qint32 &field, const char *name)
{
    double d = 0;
    if (v.isDouble()) {
        d = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        const qlonglong n = v.toString().toLongLong(&ok);
        if (!ok)
            fail(name, v, "integer");
        d = double(n);
    } else {
        fail(name, v, "integer");
    }
    if (d != std::trunc(d) || d < std::numeric_limits<qint32>::min()
        || d > std::numeric_limits<qint32>::max())
        fail(name, v, "32-bit integer");
    field = qint32(d);
}

void JsonReader::value(const QJsonValue &v, double &field, const char *name)
{
    if (v.isDouble()) {
        field = v.toDouble();
        return;
    }
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().toDouble(&ok); // C locale: '.' is the decimal point
        if (ok && std::isfinite(d)) {
            field = d;
            return;
        }
    }
    fail(name, v, "number");
}

void JsonReader::value(const QJsonValue &v, bool &field, const char *name)
{
    if (v.isBool()) {
        field = v.toBool();
        return;
    }
    if (v.isString()) {
        const QString s = v.toString();
        if (s.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0) {
            field = true;
            return;
        }
        if (s.compare(QLatin1StringView("false"), Qt::CaseInsensitive) == 0) {
            field = false;
            return;
        }
    }
    fail(name, v, "Boolean");
}

void JsonReader::value(const QJsonValue &v, QStringList &field, const char *name)
{
    if (!v.isArray())
        fail(name, v, "array of texts");
    QStringList out;
    const QJsonArray arr = v.toArray();
    out.reserve(arr.size());
    for (const QJsonValue item : arr) {
        QString s;
        value(item, s, name);
        out.append(std::move(s));
    }
    field = std::move(out);
}

void JsonReader::fail(const char *name, const QJsonValue &v, const char *expected)
{
    throw EConversionError(QStringLiteral("Conversion error: member \"%1\" holds %2, not a valid %3")
                               .arg(QLatin1StringView(name), describe(v), QLatin1StringView(expected)));
}

std::optional<QJsonObject> ParseAnswerObject(const QString &text)
{
    return ParseAnswerObject(text.toUtf8());
}

std::optional<QJsonObject> ParseAnswerObject(const QByteArray &utf8)
{
    if (isBlank(utf8))
        return std::nullopt;

    // An object, the answer to nearly every request, is parsed where it lies. The parser takes
    // a byte-order mark before it, and one level less of nesting than in the array below:
    // those answers go the array's way, and so read as they always did.
    const auto start = std::find_if(utf8.cbegin(), utf8.cend(), [](char c) { return uchar(c) > 32; });
    if (*start == '{' && std::count_if(start, utf8.cend(), [](char c) { return c == '{' || c == '['; }) < kDeepest) {
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(utf8, &err);
        if (err.error == QJsonParseError::NoError && doc.isObject())
            return doc.object();
    }

    // QJsonDocument only takes objects and arrays at the top; wrapping the answer in an
    // array tells a scalar or `null` apart from text that is not JSON at all.
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + utf8 + QByteArray("]"), &err);
    if (err.error == QJsonParseError::NoError && doc.isArray() && doc.array().size() == 1) {
        const QJsonValue v = doc.array().first();
        if (v.isObject())
            return v.toObject();
        if (v.isNull())
            return std::nullopt;
    }
    throw EConversionError(QStringLiteral("The input value is not a valid Object"));
}
