#pragma once

#include <QString>

#include <curl/curl.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

// The functions of libcurl and OpenSSL the terminal calls, found with dlopen and dlsym rather
// than linked: libcurl and the two dozen libraries it needs cost the start-up a tenth of its
// time and nothing needs them before the first request. Each member has the type of the
// function in its library's header, so every call is checked against the real declaration.
// libcurl's functions are named without their "curl_" (Curl().easy_setopt(...)); OpenSSL's
// keep their own names.
class CurlLibrary final
{
public:
    // Loads libcurl and the OpenSSL it uses and initialises libcurl; never unloaded. A library
    // or function that is missing leaves the table unloaded, with why in failure().
    CurlLibrary(const char *curlName, const char *sslName, const char *cryptoName);
    Q_DISABLE_COPY_MOVE(CurlLibrary)

    bool loaded() const { return FFailure.isEmpty(); }
    // What could not be loaded, for the operator ("libreria di rete non disponibile (...)").
    const QString &failure() const { return FFailure; }

    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_timeout) multi_timeout = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_share_init) share_init = nullptr;
    decltype(&::curl_share_setopt) share_setopt = nullptr;
    decltype(&::curl_share_cleanup) share_cleanup = nullptr;

    decltype(&::SSL_CTX_set_cert_store) SSL_CTX_set_cert_store = nullptr;

    decltype(&::X509_STORE_new) X509_STORE_new = nullptr;
    decltype(&::X509_STORE_free) X509_STORE_free = nullptr;
    decltype(&::X509_STORE_up_ref) X509_STORE_up_ref = nullptr;
    decltype(&::X509_STORE_load_file) X509_STORE_load_file = nullptr;
    decltype(&::X509_STORE_load_path) X509_STORE_load_path = nullptr;
    decltype(&::X509_STORE_set_flags) X509_STORE_set_flags = nullptr;
    decltype(&::X509_verify_cert_error_string) X509_verify_cert_error_string = nullptr;
    decltype(&::X509_free) X509_free = nullptr;
    decltype(&::X509_get_subject_name) X509_get_subject_name = nullptr;
    decltype(&::X509_NAME_oneline) X509_NAME_oneline = nullptr;
    decltype(&::BIO_new_mem_buf) BIO_new_mem_buf = nullptr;
    decltype(&::BIO_free) BIO_free = nullptr;
    decltype(&::PEM_read_bio_X509) PEM_read_bio_X509 = nullptr;

private:
    void load(const char *curlName, const char *sslName, const char *cryptoName);

    QString FFailure;
};

// The process's table, loaded by the first caller on whichever thread; a caller that comes
// while another loads waits for it. Whoever uses it first checks loaded(). The environment
// variable WMS_LIBCURL names another libcurl to load (README, "Support").
const CurlLibrary &Curl();

// Starts loading the table on a thread of BackgroundRequestPool (from the user-interface thread),
// so that the first request does not wait for it. Quitting meanwhile is harmless: a load cannot
// be cut short, and the application waits for the pool as it ends.
void PreloadCurl();
