#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The keys and values of section "CONFIG" in a settings file's text, as an INI reader sees
// them (spaces around "=" do not count). Keys of other sections are left out.
inline QMap<QString, QString> ConfigSection(const QByteArray &text)
{
    QMap<QString, QString> keys;
    bool inConfig = false;
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'['))
            inConfig = line == QStringLiteral("[CONFIG]");
        else if (inConfig && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
    }
    return keys;
}
