#pragma once

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QString>

// Operators' passwords are kept salted and hashed, so a copied demo database gives no password
// away; SHA-256 is enough for demo logins, not for a production host.
inline QString NewPasswordSalt()
{
    const quint64 bits[2] = {QRandomGenerator::system()->generate64(), QRandomGenerator::system()->generate64()};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bits), sizeof bits).toHex());
}

inline QString PasswordHash(const QString &salt, const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + u':' + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}
