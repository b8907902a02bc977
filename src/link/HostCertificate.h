#pragma once

#include <QString>

// The certificate an https host presents, as the diagnostics show it: who it is for, who issued
// it, until when, and whether the terminal trusts it (with the CA file "CertificatoCA" names, or
// the system's authorities) and, when not, why. Only a TLS handshake takes place: nothing is
// sent to the host.
struct THostCertificate
{
    bool https = false;   // false for an http address: nothing else is filled in
    QString subject;
    QString issuer;
    QString expires;      // as the certificate gives it
    bool trusted = false;
    QString why;          // why it is not trusted; empty when it is
    QString failure;      // the handshake itself failed (no host, no TLS): nothing else is known
};

THostCertificate InspectHostCertificate(const QString &address);
