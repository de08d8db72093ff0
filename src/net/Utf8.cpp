/*
 * Checks UTF-8 in one pass: the lead byte sets the length and the smallest code point allowed,
 * then the continuation bytes are decoded and the result is checked. Empty input is valid.
 */
#include "net/Utf8.h"

#include <cstdint>

namespace Core::Net {

bool isUtf8(std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        size_t extra = 0;
        std::uint32_t min = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
            code = c & 0x07;
        } else {
            // Stray continuation bytes (0x80 to 0xBF) and 0xF8 to 0xFF end here.
            return false;
        }
        // Rejects a sequence cut off by the end, before its bytes are read.
        if (i + extra >= bytes.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        // C0 AF decodes to 0x2F, below 0x80, so it is overlong; ED A0 80 gives the surrogate
        // 0xD800.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace Core::Net
