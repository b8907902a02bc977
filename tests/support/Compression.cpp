/*
 * Compresses a whole buffer in one deflate call, either as gzip or in zlib format, for test answer
 * bodies, throwing std::runtime_error when zlib fails to start or to finish.
 */
#include "Compression.h"

#include <zlib.h>

#include <stdexcept>

namespace {

QByteArray compress(const QByteArray &data, int windowBits)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib: deflateInit2 failed");
    // deflateBound gives the largest size the output can reach, so a single Z_FINISH call always
    // has room; the buffer is cut to total_out afterwards.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.truncate(qsizetype(z.total_out));
    // The stream is freed before the result is checked, so it is released on failure too.
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("zlib: deflate failed");
    return out;
}

} // namespace

QByteArray Gzip(const QByteArray &data)
{
    return compress(data, 15 + 16); // +16: gzip header and trailer instead of zlib's
}

QByteArray Deflate(const QByteArray &data)
{
    return compress(data, 15);
}
