#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <vector>

// Windows cursor files as the host sends them, written by the tests byte by byte.
struct CurFile
{
    int width = 32; // 0 in the directory stands for 256
    int height = 32;
    int bitsPerPixel = 32;
    int hotX = 3;
    int hotY = 5;
    bool bottomUp = true;
    int gap = 0; // bytes between the directory and the bitmap
    // Colour of pixel (x, y) in stored row order, as 0xAARRGGBB; 8-bit files use palette
    // index x % 2 of {black, white}.
    std::uint32_t (*colour)(int x, int y) = [](int, int) -> std::uint32_t { return 0x00FF0000; };
    // AND-mask bit of pixel (x, y) in stored row order: true is transparent.
    bool (*transparent)(int x, int y) = [](int, int) { return false; };

    int pixelsWide() const { return width ? width : 256; }
    int pixelsHigh() const { return height ? height : 256; }

    QByteArray bytes() const
    {
        const int w = pixelsWide();
        const int h = pixelsHigh();
        QByteArray out;
        auto put = [&out](std::uint32_t value, int size) {
            for (int i = 0; i < size; ++i)
                out.append(static_cast<char>(i < 4 ? (value >> (8 * i)) & 0xFF : 0));
        };
        put(0, 2);
        put(2, 2);
        put(1, 2);
        put(static_cast<std::uint32_t>(width & 0xFF), 1);
        put(static_cast<std::uint32_t>(height & 0xFF), 1);
        put(0, 1);
        put(0, 1);
        put(static_cast<std::uint32_t>(hotX), 2);
        put(static_cast<std::uint32_t>(hotY), 2);
        const int sizeAt = out.size();
        put(0, 4);
        put(static_cast<std::uint32_t>(22 + gap), 4);
        out.append(QByteArray(gap, '\x77'));
        const int start = out.size();
        put(40, 4);
        put(static_cast<std::uint32_t>(w), 4);
        put(static_cast<std::uint32_t>(bottomUp ? 2 * h : -2 * h), 4);
        put(1, 2);
        put(static_cast<std::uint32_t>(bitsPerPixel), 2);
        put(0, 4);
        put(0, 4);
        put(0, 16);
        if (bitsPerPixel == 8) {
            put(0x00000000, 4);
            put(0x00FFFFFF, 4);
            out.append(QByteArray(254 * 4, '\0'));
        }
        for (int y = 0; y < h; ++y) {
            if (bitsPerPixel == 32) {
                for (int x = 0; x < w; ++x)
                    put(colour(x, y), 4);
            } else {
                for (int x = 0; x < w; ++x)
                    out.append(static_cast<char>(x % 2));
                out.append(QByteArray((4 - w % 4) % 4, '\0'));
            }
        }
        const int rowBytes = ((w + 31) / 32) * 4;
        for (int y = 0; y < h; ++y) {
            std::vector<unsigned char> row(static_cast<size_t>(rowBytes), 0);
            for (int x = 0; x < w; ++x) {
                if (transparent(x, y))
                    row[static_cast<size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
            }
            out.append(reinterpret_cast<const char*>(row.data()), rowBytes);
        }
        const auto imageBytes = qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(out.size() - start));
        out.replace(sizeAt, 4, reinterpret_cast<const char*>(&imageBytes), 4);
        return out;
    }
};
