/*
 * Packs and unpacks whole byte arrays in memory with zlib's one-shot calls. The data has zlib's
 * own wrapper, not a gzip header, in both directions. That wrapper does not record the unpacked
 * size, so decompress() has to guess a capacity.
 */
#include "base/Gzip.h"

#include <zlib.h>

#include <vector>

Q_LOGGING_CATEGORY(lgGzip, "Gzip")

namespace Core {

QByteArray Gzip::compress(const QByteArray& data, int)
{
    if (data.isEmpty())
        return {};
    // The worst-case size, so the output always fits; compress() then lowers size to the bytes
    // really written.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<int>(size), Qt::Uninitialized);
    const int rc = ::compress(reinterpret_cast<Bytef*>(out.data()), &size,
                              reinterpret_cast<const Bytef*>(data.constData()), static_cast<uLong>(data.size()));
    if (rc != Z_OK) {
        qCWarning(lgGzip, "Compression failed with error code: %d", rc);
        return {};
    }
    out.resize(static_cast<int>(size));
    return out;
}

bool Gzip::decompress(const QByteArray& input, QByteArray& output)
{
    output.clear();
    if (input.isEmpty())
        return false;

    std::vector<Bytef> buffer;
    uLongf produced = 0;
    uLong consumed = 0;
    int rc = Z_BUF_ERROR;
    // Only a buffer that is too small earns the second attempt. uncompress2() overwrites both
    // lengths, so they are set anew each time.
    for (const int capacity : {cFirstAttempt, cSecondAttempt}) {
        buffer.resize(static_cast<size_t>(capacity));
        produced = static_cast<uLongf>(capacity);
        consumed = static_cast<uLong>(input.size());
        rc = uncompress2(buffer.data(), &produced, reinterpret_cast<const Bytef*>(input.constData()), &consumed);
        if (rc != Z_BUF_ERROR)
            break;
    }

    qCDebug(lgGzip) << "Gzip decompress result:" << rc << "input size:" << consumed << "output size:" << produced;
    if (rc != Z_OK)
        return false;
    // Reached only on success; after a failure output stays empty.
    output = QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<int>(produced));
    return true;
}

} // namespace Core
