#include "SupportLogText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

namespace {

const QString masked = QStringLiteral("***");

QJsonValue maskedValue(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(maskedValue(item));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = NamesPassword(it.key()) ? QJsonValue(masked) : maskedValue(it.value());
        return object;
    }
    return value;
}

// An address written with a user and password ("https://user:secret@host") keeps neither.
QString withoutCredentials(const QString &text)
{
    static const QRegularExpression userInfo(QStringLiteral("://[^/@\\s]*@"));
    QString kept = text;
    return kept.replace(userInfo, QStringLiteral("://***@"));
}

QString bodyLine(char direction, const QByteArray &body, qsizetype limit)
{
    const QByteArray shown = MaskPasswords(body);
    QString line = QStringLiteral("    %1 ").arg(QLatin1Char(direction)) + QString::fromUtf8(shown.left(limit));
    if (shown.size() > limit)
        line += QStringLiteral(" ... (%1 byte in tutto)").arg(shown.size());
    // One body, one line: line breaks inside it would read as further lines of the log.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

} // namespace

bool NamesPassword(QStringView name)
{
    return name.contains(u"pass", Qt::CaseInsensitive) || name.contains(u"pwd", Qt::CaseInsensitive);
}

QByteArray MaskPasswords(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error == QJsonParseError::NoError && !document.isNull()) {
        const QJsonValue value = maskedValue(document.isObject() ? QJsonValue(document.object())
                                                                 : QJsonValue(document.array()));
        return (value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(value.toArray()))
            .toJson(QJsonDocument::Compact);
    }
    if (NamesPassword(QString::fromUtf8(body)))
        return QByteArrayLiteral("(non JSON, omesso: potrebbe contenere una password)");
    return body;
}

QString AnswerStatus(const QByteArray &answer)
{
    const QJsonValue status = QJsonDocument::fromJson(answer).object().value(u"Status");
    if (status.isString())
        return status.toString();
    if (status.isDouble())
        return QString::number(status.toDouble());
    return {};
}

QString SupportLogLine(const TExchange &exchange)
{
    const QString http = exchange.httpStatus ? QString::number(exchange.httpStatus) : QStringLiteral("-");
    const QString status = exchange.failure.isEmpty() ? AnswerStatus(exchange.answer) : QString();
    QString line = QStringLiteral("%1 | %2 | %3 | HTTP %4 | Status %5 | %6 ms | %7 B -> %8 B")
                       .arg(exchange.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                            exchange.operatorName.isEmpty() ? QStringLiteral("-") : exchange.operatorName,
                            exchange.path, http, status.isEmpty() ? QStringLiteral("-") : status)
                       .arg(exchange.elapsed.count())
                       .arg(exchange.request.size())
                       .arg(exchange.answer.size());
    if (!exchange.failure.isEmpty())
        line += QStringLiteral(" | ") + withoutCredentials(exchange.failure).replace(u'\n', u' ');
    return line;
}

QString SupportLogBodies(const TExchange &exchange, qsizetype bodyLimit)
{
    QString lines = bodyLine('>', exchange.request, bodyLimit);
    if (!exchange.answer.isEmpty())
        lines += u'\n' + bodyLine('<', exchange.answer, bodyLimit);
    return lines;
}
