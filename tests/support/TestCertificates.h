#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>

// A certificate and its private key, made at test time, so that no test depends on a file that
// could expire. PEM texts, ready for a loopback host or a CA file.
struct TestCertificate
{
    QByteArray certificatePem;
    QByteArray keyPem;

    // A self-signed certificate for the host name or IP address name (as its subject
    // alternative name and common name), valid from an hour ago for validFor; a negative
    // validFor gives a certificate that has already expired.
    static TestCertificate selfSigned(const QString &name,
                                      std::chrono::seconds validFor = std::chrono::hours(24));
};

// Writes pem to path; false when it cannot.
bool WritePemFile(const QString &path, const QByteArray &pem);
