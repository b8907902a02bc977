#pragma once

#include "JsonFields.h"
#include "TerminalError.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Compact JSON text in declaration order, plain ASCII: the escaping is the one the host
// expects (slash escaped, \uXXXX with upper-case hex for every code unit outside 32..127).
// Written as bytes, which are what goes on the wire: ASCII is the same in UTF-8 and Latin-1.
class JsonWriter
{
public:
    explicit JsonWriter(qsizetype expectedSize = 0) { FOut.reserve(expectedSize); }
    QByteArray take() { return std::move(FOut); }

    template <JsonMessage T>
    void object(const T &obj)
    {
        FOut += '{';
        bool first = true;
        ForEachJsonField<T>(obj, [&](const char *name, const auto &value) {
            if (!first)
                FOut += ',';
            first = false;
            string(QLatin1StringView(name));
            FOut += ':';
            write(value);
        });
        FOut += '}';
    }

private:
    void write(const QString &v) { string(v); }
    void write(qint32 v);
    void write(double v);
    void write(bool v);
    void write(const QStringList &v);
    template <JsonMessage R>
    void write(const R &v)
    {
        object(v);
    }
    template <JsonMessage R>
    void write(const std::optional<R> &v)
    {
        if (v)
            object(*v);
        else
            FOut += "null";
    }
    template <JsonMessage R>
    void write(const QList<R> &v)
    {
        FOut += '[';
        for (qsizetype i = 0; i < v.size(); ++i) {
            if (i)
                FOut += ',';
            object(v[i]);
        }
        FOut += ']';
    }
    void string(QStringView s);
    void string(QLatin1StringView s);
    template <class CodeUnit>
    void string(qsizetype length, CodeUnit &&codeUnit);

    QByteArray FOut;
};

// Fills a message object from a parsed JSON object. A member without a field is ignored, a
// field without a member keeps its initial value; numbers fill text fields and numeric
// strings fill numeric fields by conversion. A value that cannot be converted raises
// EConversionError naming the member.
class JsonReader
{
public:
    template <JsonMessage T>
    static void object(const QJsonObject &json, T &obj)
    {
        ForEachJsonField<T>(obj, [&](const char *name, auto &field) {
            const auto it = json.constFind(QLatin1StringView(name));
            if (it != json.constEnd() && !it->isNull())
                value(*it, field, name);
            else if (it != json.constEnd())
                clear(field);
        });
    }

private:
    static void value(const QJsonValue &v, QString &field, const char *name);
    static void value(const QJsonValue &v, qint32 &field, const char *name);
    static void value(const QJsonValue &v, double &field, const char *name);
    static void value(const QJsonValue &v, bool &field, const char *name);
    static void value(const QJsonValue &v, QStringList &field, const char *name);
    // A record that is always there: its members fill what it holds, so members the host
    // leaves out keep their initial values, as for a flat answer.
    template <JsonMessage R>
    static void value(const QJsonValue &v, R &field, const char *name)
    {
        if (!v.isObject())
            fail(name, v, "object");
        object(v.toObject(), field);
    }
    template <JsonMessage R>
    static void value(const QJsonValue &v, std::optional<R> &field, const char *name)
    {
        if (!v.isObject())
            fail(name, v, "object");
        field.emplace();
        object(v.toObject(), *field);
    }
    template <JsonMessage R>
    static void value(const QJsonValue &v, QList<R> &field, const char *name)
    {
        if (!v.isArray())
            fail(name, v, "array");
        field.clear();
        for (const QJsonValue item : v.toArray()) {
            if (!item.isObject())
                fail(name, item, "object");
            object(item.toObject(), field.emplace_back());
        }
    }

    // `null` for a member: an optional record is absent, anything else (a plain record too)
    // keeps its initial value.
    template <class F>
    static void clear(F &) {}
    template <JsonMessage R>
    static void clear(std::optional<R> &field) { field.reset(); }

    static QString numberAsText(const QJsonValue &v, const char *name);
    [[noreturn]] static void fail(const char *name, const QJsonValue &v, const char *expected);
};

// The answer text parsed: an object, or nothing for an empty, blank or `null` answer.
// Anything else raises EConversionError "The input value is not a valid Object".
std::optional<QJsonObject> ParseAnswerObject(const QString &text);
// The same for the answer's text in UTF-8, parsed from its bytes as they are.
std::optional<QJsonObject> ParseAnswerObject(const QByteArray &utf8);

// The request's JSON as the bytes that are sent.
template <JsonMessage T>
QByteArray ObjectToJsonUtf8(const T &obj)
{
    JsonWriter w(256); // a scan's request in one allocation
    w.object(obj);
    return w.take();
}

template <JsonMessage T>
QString ObjectToJsonString(const T &obj)
{
    return QString::fromLatin1(ObjectToJsonUtf8(obj));
}

// The answer object, or none for an empty, blank or `null` answer (a failed exchange:
// callers must not read the missing object).
template <JsonMessage T>
std::unique_ptr<T> JsonToObject(const std::optional<QJsonObject> &json)
{
    if (!json)
        return nullptr;
    auto obj = std::make_unique<T>();
    JsonReader::object(*json, *obj);
    return obj;
}
template <JsonMessage T>
std::unique_ptr<T> JsonToObject(const QString &text)
{
    return JsonToObject<T>(ParseAnswerObject(text));
}
// The same for the answer's text in UTF-8.
template <JsonMessage T>
std::unique_ptr<T> Utf8JsonToObject(const QByteArray &utf8)
{
    return JsonToObject<T>(ParseAnswerObject(utf8));
}
