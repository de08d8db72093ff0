#pragma once

#include <QByteArray>

#include <zlib.h>

#include <cstring>

namespace UpdateTest {

// A tar archive put together member by member, for what the tar tool will not write:
// forged sizes, devices and FIFOs, links in a chosen order. gzipped() is what the updater
// downloads.
class TarBuilder
{
public:
    static constexpr int cBlock = 512;

    // A member whose size field says data's length.
    void add(const QByteArray& name, char type, const QByteArray& data = {}, const QByteArray& link = {},
             int mode = 0644)
    {
        addSized(name, type, octal(data.size(), 12), data, link, mode);
    }
    // A member with the size field as given (12 bytes) and data after it as given.
    void addSized(const QByteArray& name, char type, const QByteArray& sizeField, const QByteArray& data,
                  const QByteArray& link = {}, int mode = 0644)
    {
        QByteArray header(cBlock, '\0');
        put(header, 0, name.left(100));
        put(header, 100, octal(mode, 8));
        put(header, 108, octal(0, 8));
        put(header, 116, octal(0, 8));
        put(header, 124, sizeField.left(12));
        put(header, 136, octal(0, 12));
        header[156] = type;
        put(header, 157, link.left(100));
        put(header, 257,
            QByteArray("ustar\0"
                       "00",
                       8));
        _tar += withChecksum(header);
        _tar += padded(data);
    }
    // Room for more data than a member's size field says, as a forged size would need.
    void addRaw(const QByteArray& bytes) { _tar += bytes; }

    QByteArray tar() const { return _tar + QByteArray(2 * cBlock, '\0'); }
    QByteArray gzipped() const { return gzip(tar()); }

    static QByteArray octal(qint64 value, int width)
    {
        QByteArray digits = QByteArray::number(value, 8);
        return QByteArray(width - 1 - digits.size(), '0') + digits + '\0';
    }
    // The field base-256 encoded, as GNU tar writes numbers too large for octal.
    static QByteArray base256(quint64 value, int width = 12)
    {
        QByteArray field(width, '\0');
        for (int i = width - 1; i > 0; --i, value >>= 8)
            field[i] = char(value & 0xFF);
        field[0] = char(0x80);
        return field;
    }
    static QByteArray padded(const QByteArray& data)
    {
        const int rest = data.size() % cBlock;
        return rest ? data + QByteArray(cBlock - rest, '\0') : data;
    }
    // Headers at every block that looks like one get their checksum right again.
    static QByteArray withChecksum(QByteArray header)
    {
        std::memset(header.data() + 148, ' ', 8);
        unsigned sum = 0;
        for (int i = 0; i < cBlock; ++i)
            sum += static_cast<unsigned char>(header[i]);
        put(header, 148, octal(sum, 7) + ' ');
        return header;
    }
    static QByteArray gzip(const QByteArray& data)
    {
        z_stream stream{};
        // 16 above the window bits: a gzip wrapper.
        if (deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return {};
        QByteArray out(int(deflateBound(&stream, uLong(data.size()))) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        stream.avail_in = uInt(data.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        const int result = deflate(&stream, Z_FINISH);
        out.truncate(int(stream.total_out));
        deflateEnd(&stream);
        return result == Z_STREAM_END ? out : QByteArray();
    }

private:
    static void put(QByteArray& header, int at, const QByteArray& field)
    {
        std::memcpy(header.data() + at, field.constData(), size_t(field.size()));
    }

    QByteArray _tar;
};

} // namespace UpdateTest
