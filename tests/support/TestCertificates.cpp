/*
 * Makes a self-signed certificate with OpenSSL: a fresh P-256 key and an X.509 v3 certificate
 * whose subject and issuer are the given name. It adds a subject alternative name and CA and
 * key-usage extensions, signs with SHA-256, and returns the certificate with its key as PEM text.
 * Each OpenSSL object sits in a unique_ptr with its free function, so a failed check throws
 * without leaking.
 */
#include "TestCertificates.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <stdexcept>

namespace {

template <typename T, void (*Free)(T *)>
struct Freer
{
    void operator()(T *p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Freer<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;
using Extension = std::unique_ptr<X509_EXTENSION, Freer<X509_EXTENSION, X509_EXTENSION_free>>;

void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

// The memory BIO owns the bytes BIO_get_mem_data points at, so they are copied into the QByteArray
// before the BIO is freed.
QByteArray pemOf(auto write)
{
    Bio bio(BIO_new(BIO_s_mem()));
    check(bio && write(bio.get()), "PEM");
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, qsizetype(n));
}

void addExtension(X509 *cert, int nid, const QByteArray &value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject in the context, which the "hash" key identifier
    // needs; that is why it is added only after the public key is set.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    Extension ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.constData()));
    check(ext && X509_add_ext(cert, ext.get(), -1) == 1, "extension");
}

} // namespace

TestCertificate TestCertificate::selfSigned(const QString &name, std::chrono::seconds validFor)
{
    Key key(EVP_EC_gen("P-256"));
    check(bool(key), "key");
    Cert cert(X509_new());
    check(bool(cert), "certificate");
    X509_set_version(cert.get(), 2);
    // Counts up across calls in one process, so each certificate made gets its own serial: 1, 2, 3
    // and so on.
    static long serial = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), long(validFor.count()));
    X509_NAME *subject = X509_get_subject_name(cert.get());
    const QByteArray cn = name.toUtf8();
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), subject);
    X509_set_pubkey(cert.get(), key.get());
    const bool isIp = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.isDigit() || c == u'.' || c == u':';
    });
    addExtension(cert.get(), NID_subject_alt_name, (isIp ? "IP:" : "DNS:") + cn);
    // its own authority: the same certificate is the CA file that trusts it
    addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(cert.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");

    TestCertificate c;
    c.certificatePem = pemOf([&](BIO *b) { return PEM_write_bio_X509(b, cert.get()) == 1; });
    c.keyPem = pemOf([&](BIO *b) {
        return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    return c;
}

// True only when the file opens and every byte is written; an existing file is truncated first.
bool WritePemFile(const QString &path, const QByteArray &pem)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(pem) == pem.size();
}
