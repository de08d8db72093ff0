#include "events/BCursor.h"

#include <QBitmap>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <cstdint>
#include <cstring>

namespace VtrlUI {

namespace {

// The file header (6 bytes) and the first directory entry (16 bytes).
constexpr qint64 cDirectoryEnd = 22;
constexpr qint64 cInfoHeaderSize = 40;

std::uint32_t readLe(const QByteArray& data, qint64 offset, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(data[static_cast<int>(offset + i)]);
    return value;
}

// A file too short or too inconsistent to read is shown as no picture at all.
QCursor emptyCursor()
{
    return QCursor(Qt::BlankCursor);
}

QCursor fromReader(const QByteArray& file, int hotX, int hotY)
{
    QByteArray copy = file;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // The host's bytes reach the cursor reader alone: never a decoder Qt would pick from
    // the content (SVG, or whatever image plugin is installed).
    QImageReader reader(&buffer, "cur");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? emptyCursor() : QCursor(QPixmap::fromImage(image), hotX, hotY);
}

} // namespace

BCursor::BCursor(const QByteArray& file)
    : QCursor()
{
    QCursor::operator=(_createCursor(file));
}

QCursor BCursor::_createCursor(const QByteArray& file)
{
    const qint64 size = file.size();
    if (size < cDirectoryEnd)
        return emptyCursor();
    const int hotX = static_cast<int>(readLe(file, 10, 2));
    const int hotY = static_cast<int>(readLe(file, 12, 2));

    // The bitmap is where the directory entry says, not necessarily right after it.
    const std::uint32_t imageOffset = readLe(file, 18, 4);
    if (imageOffset < cDirectoryEnd || imageOffset + cInfoHeaderSize > size)
        return emptyCursor();
    const qint64 header = imageOffset;
    const std::uint32_t headerSize = readLe(file, header, 4);
    if (headerSize < cInfoHeaderSize || header + headerSize > size)
        return emptyCursor();
    const auto bitmapHeight = static_cast<std::int32_t>(readLe(file, header + 8, 4));
    const int bitsPerPixel = static_cast<int>(readLe(file, header + 14, 2));
    if (bitsPerPixel != 32)
        return fromReader(file, hotX, hotY);

    // A width or height byte of 0 stands for 256 pixels.
    const int width = static_cast<std::uint8_t>(file[6]) ? static_cast<std::uint8_t>(file[6]) : 256;
    const int height = static_cast<std::uint8_t>(file[7]) ? static_cast<std::uint8_t>(file[7]) : 256;
    const qint64 pixels = header + headerSize;
    const qint64 colourBytes = qint64(width) * height * 4;
    const qint64 maskRowBytes = ((width + 31) / 32) * 4;
    const qint64 maskBytes = maskRowBytes * height;
    if (colourBytes > size - pixels)
        return emptyCursor();

    const char* colour = file.constData() + pixels;
    bool hasAlpha = false;
    for (qint64 k = 0; k < qint64(width) * height && !hasAlpha; ++k)
        hasAlpha = colour[4 * k + 3] != 0;
    if (hasAlpha)
        return fromReader(file, hotX, hotY);
    if (maskBytes > size - pixels - colourBytes)
        return emptyCursor();

    // The picture keeps its transparency in the AND mask: 1 is transparent.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), colour + qint64(y) * width * 4, static_cast<size_t>(width) * 4);
    QImage mask(width, height, QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const char* maskRows = colour + colourBytes;
    for (int y = 0; y < height; ++y)
        std::memcpy(mask.scanLine(y), maskRows + qint64(y) * maskRowBytes, static_cast<size_t>((width + 7) / 8));
    // Rows are stored bottom-up when the height is positive.
    if (bitmapHeight > 0) {
        image = image.mirrored(false, true);
        mask = mask.mirrored(false, true);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(QBitmap::fromImage(mask));
    return QCursor(pixmap, hotX, hotY);
}

} // namespace VtrlUI
