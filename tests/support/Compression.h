#pragma once

#include <QByteArray>

// Answer bodies as a host compresses them for "Content-Encoding: gzip" and "deflate" (the
// zlib format, as HTTP means it).
QByteArray Gzip(const QByteArray &data);
QByteArray Deflate(const QByteArray &data);
