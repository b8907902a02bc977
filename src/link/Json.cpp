#include "Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Shortest text that reads back as the same double, always with '.' whatever the locale.
QString numberText(double v)
{
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, res.ptr - buf);
}

bool isBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 32; });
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

} // namespace

void JsonWriter::write(qint32 v)
{
    FOut += QString::number(v);
}

void JsonWriter::write(double v)
{
    // JSON has no NaN or infinity; no operator input or host answer can produce one.
    if (!std::isfinite(v))
        FOut += QLatin1StringView("null");
    else
        FOut += numberText(v);
}

void JsonWriter::write(bool v)
{
    FOut += v ? QLatin1StringView("true") : QLatin1StringView("false");
}

void JsonWriter::write(const QStringList &v)
{
    FOut += u'[';
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (i)
            FOut += u',';
        string(v[i]);
    }
    FOut += u']';
}

void JsonWriter::string(QLatin1StringView s)
{
    string(QString(s));
}

void JsonWriter::string(QStringView s)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    FOut.reserve(FOut.size() + s.size() + 2);
    FOut += u'"';
    for (const QChar qc : s) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'"': FOut += QLatin1StringView("\\\""); break;
        case u'\\': FOut += QLatin1StringView("\\\\"); break;
        case u'/': FOut += QLatin1StringView("\\/"); break;
        case u'\b': FOut += QLatin1StringView("\\b"); break;
        case u'\t': FOut += QLatin1StringView("\\t"); break;
        case u'\n': FOut += QLatin1StringView("\\n"); break;
        case u'\f': FOut += QLatin1StringView("\\f"); break;
        case u'\r': FOut += QLatin1StringView("\\r"); break;
        default:
            if (c < 32 || c > 127) {
                const char esc[] = {'\\', 'u', hex[(c >> 12) & 0xF], hex[(c >> 8) & 0xF],
                                    hex[(c >> 4) & 0xF], hex[c & 0xF]};
                FOut += QLatin1StringView(esc, sizeof esc);
            } else {
                FOut += qc;
            }
        }
    }
    FOut += u'"';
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
    if (isBlank(text))
        return std::nullopt;

    // QJsonDocument only takes objects and arrays at the top; wrapping the answer in an
    // array tells a scalar or `null` apart from text that is not JSON at all.
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray("[") + text.toUtf8() + QByteArray("]"), &err);
    if (err.error == QJsonParseError::NoError && doc.isArray() && doc.array().size() == 1) {
        const QJsonValue v = doc.array().first();
        if (v.isObject())
            return v.toObject();
        if (v.isNull())
            return std::nullopt;
    }
    throw EConversionError(QStringLiteral("The input value is not a valid Object"));
}
