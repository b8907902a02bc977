/*
 * Inspects an https host's certificate with one or two TLS handshakes and no request.
 * InspectHostCertificate first shakes hands with verification on: success marks the certificate
 * trusted, and a failure other than verification fills only failure. A refused certificate leads
 * to a second, unchecked handshake whose certificate fields are shown, with why taken from the
 * first handshake.
 */
#include "HostCertificate.h"

#include "CurlLibrary.h"
#include "SettingsStore.h"

#include <QFile>

#include <memory>

namespace {

struct CurlDeleter
{
    void operator()(CURL *h) const { Curl().easy_cleanup(h); }
};

struct Handshake
{
    CURLcode code = CURLE_OK;
    long verifyResult = X509_V_OK;
    QString error;
    THostCertificate certificate;
};

// Finds the line "name:value" in libcurl's certificate fields and returns the value trimmed; for
// name "Subject", the line "Subject:CN=host" gives "CN=host". Empty when no line matches.
QString field(const curl_slist *fields, const char *name)
{
    const QByteArray prefix = QByteArray(name) + ':';
    for (const curl_slist *f = fields; f; f = f->next)
        if (qstrncmp(f->data, prefix.constData(), uint(prefix.size())) == 0)
            return QString::fromUtf8(f->data + prefix.size()).trimmed();
    return {};
}

// A handshake alone (CURLOPT_CONNECT_ONLY), checking the certificate or not.
Handshake shakeHands(const QString &address, bool verify)
{
    Handshake result;
    const CurlLibrary &curl = Curl();
    std::unique_ptr<CURL, CurlDeleter> handle(curl.easy_init());
    if (!handle) {
        result.code = CURLE_OUT_OF_MEMORY;
        return result;
    }
    CURL *h = handle.get();
    const QByteArray url = address.toUtf8();
    const QByteArray caFile = QFile::encodeName(ReadSetting(QStringLiteral("CertificatoCA")));
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl.easy_setopt(h, CURLOPT_URL, url.constData());
    curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(h, CURLOPT_PROXY, "");
    curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl.easy_setopt(h, CURLOPT_CONNECT_ONLY, 1L);
    curl.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    curl.easy_setopt(h, CURLOPT_TIMEOUT_MS, 15000L);
    curl.easy_setopt(h, CURLOPT_CERTINFO, 1L);
    curl.easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, verify ? 1L : 0L);
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, verify ? 2L : 0L);
    // Trusted as the requests trust: the named authority alone, never the system's beside it
    // (libcurl's built-in folder of authorities would otherwise still count).
    if (!caFile.isEmpty()) {
        curl.easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
        curl.easy_setopt(h, CURLOPT_CAPATH, nullptr);
    }
    result.code = curl.easy_perform(h);
    // The error buffer's detail comes first; libcurl's generic text for the code is used when the
    // buffer is empty.
    result.error = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl.easy_strerror(result.code));
    curl.easy_getinfo(h, CURLINFO_SSL_VERIFYRESULT, &result.verifyResult);
    curl_certinfo *info = nullptr;
    // Filled only because CURLOPT_CERTINFO was set; with no certificate seen, the fields stay
    // empty.
    if (curl.easy_getinfo(h, CURLINFO_CERTINFO, &info) == CURLE_OK && info && info->num_of_certs > 0) {
        // The first is the host's own.
        const curl_slist *own = info->certinfo[0];
        result.certificate.subject = field(own, "Subject");
        result.certificate.issuer = field(own, "Issuer");
        result.certificate.expires = field(own, "Expire date");
    }
    return result;
}

} // namespace

THostCertificate InspectHostCertificate(const QString &address)
{
    THostCertificate certificate;
    // An http address gives a certificate with https false and nothing else.
    if (!address.startsWith(QLatin1String("https:"), Qt::CaseInsensitive))
        return certificate;
    if (const CurlLibrary &curl = Curl(); !curl.loaded()) {
        certificate.https = true;
        certificate.failure = curl.failure();
        return certificate;
    }
    Handshake checked = shakeHands(address, true);
    if (checked.code == CURLE_OK) {
        checked.certificate.https = true;
        checked.certificate.trusted = true;
        return checked.certificate;
    }
    // Any failure other than a refused certificate (no host, no TLS) means the certificate could
    // not be seen at all.
    if (checked.code != CURLE_PEER_FAILED_VERIFICATION) {
        certificate.https = true;
        certificate.failure = checked.error;
        return certificate;
    }
    // Refused: looked at again without the check, only to show what the host presents.
    Handshake seen = shakeHands(address, false);
    certificate = seen.certificate;
    certificate.https = true;
    // The verify result names the refusal when it is set; when it is X509_V_OK, the first
    // handshake's own error text says why.
    certificate.why = checked.verifyResult != X509_V_OK
                          ? QString::fromUtf8(Curl().X509_verify_cert_error_string(checked.verifyResult))
                          : checked.error;
    // A failed second handshake is noted in failure, while why still holds the first refusal.
    if (seen.code != CURLE_OK)
        certificate.failure = seen.error;
    return certificate;
}
