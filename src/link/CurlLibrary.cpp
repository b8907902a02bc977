#include "CurlLibrary.h"

#include "BackgroundRequest.h"

#include <QByteArray>
#include <QThreadPool>

#include <type_traits>

#include <dlfcn.h>

namespace {

QString unavailable(const char *why)
{
    return QStringLiteral("libreria di rete non disponibile (%1)").arg(QString::fromLocal8Bit(why));
}

} // namespace

CurlLibrary::CurlLibrary(const char *curlName, const char *sslName, const char *cryptoName)
{
    load(curlName, sslName, cryptoName);
}

void CurlLibrary::load(const char *curlName, const char *sslName, const char *cryptoName)
{
    // RTLD_NOW: a library that needs what this system lacks fails here, with dlerror()'s
    // text, and not as the process ending at the first call that would have bound it.
    void *libraries[3] = {};
    const char *names[3] = {curlName, sslName, cryptoName};
    for (int i = 0; i < 3; ++i) {
        libraries[i] = dlopen(names[i], RTLD_NOW | RTLD_LOCAL);
        if (!libraries[i]) {
            FFailure = unavailable(dlerror());
            return;
        }
    }
    void *const curl = libraries[0];
    void *const ssl = libraries[1];
    void *const crypto = libraries[2];

    // dlerror() names the library and the function that is missing.
    auto resolve = [this](void *library, const char *name, auto &function) {
        if (!FFailure.isEmpty())
            return;
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        if (!function)
            FFailure = unavailable(dlerror());
    };
    resolve(curl, "curl_global_init", global_init);
    resolve(curl, "curl_easy_init", easy_init);
    resolve(curl, "curl_easy_cleanup", easy_cleanup);
    resolve(curl, "curl_easy_setopt", easy_setopt);
    resolve(curl, "curl_easy_getinfo", easy_getinfo);
    resolve(curl, "curl_easy_perform", easy_perform);
    resolve(curl, "curl_easy_strerror", easy_strerror);
    resolve(curl, "curl_slist_append", slist_append);
    resolve(curl, "curl_slist_free_all", slist_free_all);
    resolve(curl, "curl_multi_init", multi_init);
    resolve(curl, "curl_multi_cleanup", multi_cleanup);
    resolve(curl, "curl_multi_add_handle", multi_add_handle);
    resolve(curl, "curl_multi_remove_handle", multi_remove_handle);
    resolve(curl, "curl_multi_perform", multi_perform);
    resolve(curl, "curl_multi_info_read", multi_info_read);
    resolve(curl, "curl_multi_timeout", multi_timeout);
    resolve(curl, "curl_multi_poll", multi_poll);
    resolve(curl, "curl_share_init", share_init);
    resolve(curl, "curl_share_setopt", share_setopt);
    resolve(curl, "curl_share_cleanup", share_cleanup);

    resolve(ssl, "SSL_CTX_set_cert_store", SSL_CTX_set_cert_store);

    resolve(crypto, "X509_STORE_new", X509_STORE_new);
    resolve(crypto, "X509_STORE_free", X509_STORE_free);
    resolve(crypto, "X509_STORE_up_ref", X509_STORE_up_ref);
    resolve(crypto, "X509_STORE_load_file", X509_STORE_load_file);
    resolve(crypto, "X509_STORE_load_path", X509_STORE_load_path);
    resolve(crypto, "X509_STORE_set_flags", X509_STORE_set_flags);
    resolve(crypto, "X509_verify_cert_error_string", X509_verify_cert_error_string);
    resolve(crypto, "X509_free", X509_free);
    resolve(crypto, "X509_get_subject_name", X509_get_subject_name);
    resolve(crypto, "X509_NAME_oneline", X509_NAME_oneline);
    resolve(crypto, "BIO_new_mem_buf", BIO_new_mem_buf);
    resolve(crypto, "BIO_free", BIO_free);
    resolve(crypto, "PEM_read_bio_X509", PEM_read_bio_X509);
    if (!FFailure.isEmpty())
        return;

    if (const CURLcode code = global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
        FFailure = unavailable(easy_strerror(code));
}

const CurlLibrary &Curl()
{
    // Never destroyed: a request on another thread may still be using it as the process ends.
    static const CurlLibrary &library = []() -> const CurlLibrary & {
        const QByteArray named = qgetenv("WMS_LIBCURL");
        return *new CurlLibrary(named.isEmpty() ? "libcurl.so.4" : named.constData(), "libssl.so.3",
                                "libcrypto.so.3");
    }();
    return library;
}

void PreloadCurl()
{
    // The requests' pool, not the shared one: a one-core hand-held has a single thread there,
    // which Qt draws images on.
    BackgroundRequestPool()->start([] { Curl(); });
}
