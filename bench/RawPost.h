#pragma once

#include <QByteArray>

#include <string>

// The same request the terminal's channel makes (same headers, same body bytes), without the
// channel: a fresh curl handle, nothing shared, the answer's bytes as they came. caFile, when
// not empty, is loaded for https on every call. Ends the process when the POST fails.
std::string rawPost(const std::string &url, const QByteArray &body, const std::string &caFile = {});
