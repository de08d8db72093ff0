/*
 * Builds queries item by item and reads single items back. Names and values are encoded before
 * they are joined, and split before they are decoded, so an "&" or "=" inside a value never counts
 * as a separator.
 */
#include "cloud/http/Query.h"

namespace Cloud::Http {

namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string Query::encode(std::string_view text)
{
    static const char cHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        // A plain char may be negative above 0x7F and would then index outside the digits. "é" in
        // UTF-8 becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += cHex[byte >> 4];
            encoded += cHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string Query::decode(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // "%4G" has a first digit but no second, so the "%" is copied alone and "4G" follows as
        // text. A "+" stays a plus, not a space.
        const int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += char(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::optional<std::string> Query::item(std::string_view query, std::string_view name)
{
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        const std::string_view entry = query.substr(start, end - start);
        const size_t equals = entry.find('=');
        // Only the first "=" splits an entry. In "a=1&b", "b" gives an empty text and "c" gives
        // nullopt.
        if (decode(entry.substr(0, equals)) == name)
            return equals == std::string_view::npos ? std::string() : decode(entry.substr(equals + 1));
        start = end + 1;
    }
    return std::nullopt;
}

Query& Query::add(std::string_view name, std::string_view value)
{
    if (!_text.empty())
        _text += '&';
    _text += encode(name);
    _text += '=';
    _text += encode(value);
    return *this;
}

Query& Query::add(std::string_view name, long long value)
{
    return add(name, std::to_string(value));
}

} // namespace Cloud::Http
