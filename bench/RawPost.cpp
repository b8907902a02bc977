/*
 * Sends one JSON POST through libcurl with a fixed set of headers and returns the answer's bytes,
 * gathered chunk by chunk by the write callback. Any transport error or status other than 200
 * prints both and ends the process.
 */
#include "RawPost.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Appends each chunk to the std::string passed as CURLOPT_WRITEDATA; returning the full byte count
// tells curl every byte was taken.
size_t collect(char *data, size_t size, size_t count, void *user)
{
    static_cast<std::string *>(user)->append(data, size * count);
    return size * count;
}

} // namespace

std::string rawPost(const std::string &url, const QByteArray &body, const std::string &caFile)
{
    CURL *h = curl_easy_init();
    curl_slist *headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json; charset=utf-8");
    headers = curl_slist_append(
        headers, "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,*/*;q=0.8");
    headers = curl_slist_append(headers, "User-Agent: Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 "
                                         "(KHTML, like Gecko) Chrome/52.0.2743.116 Safari/537.36");
    // An empty value drops curl's default Expect: 100-continue, so the body goes out without
    // waiting for the host.
    headers = curl_slist_append(headers, "Expect:");
    std::string answer;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // An empty proxy string turns off any proxy, including one set in the environment.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
    // The size is given explicitly, so the body is never measured with strlen.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
    if (!caFile.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
    const CURLcode code = curl_easy_perform(h);
    // Stays 0 when no answer arrived, e.g. a refused connection.
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(h);
    // A transfer that completes with, say, HTTP 404 still counts as a failure.
    if (code != CURLE_OK || status != 200) {
        std::fprintf(stderr, "raw POST failed: %s, HTTP %ld\n", curl_easy_strerror(code), status);
        std::exit(1);
    }
    return answer;
}
