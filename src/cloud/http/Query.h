#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Cloud::Http {

// A URL query (or a form body: application/x-www-form-urlencoded has the same shape) built
// from names and values, each value percent-encoded, so that no text a user, the service
// or Google hands over can add an item, end the query or change the path.
class Query
{
public:
    // Every byte but RFC 3986's unreserved characters as %XX (upper case); UTF-8 text thus
    // travels byte by byte.
    static std::string encode(std::string_view text);
    // %XX back to bytes; a "%" not followed by two hexadecimal digits stays as it is.
    static std::string decode(std::string_view text);
    // The decoded value of the first item with this name (also "name" without "="), in a
    // query without its "?"; nullopt when there is none.
    static std::optional<std::string> item(std::string_view query, std::string_view name);

    Query& add(std::string_view name, std::string_view value);
    Query& add(std::string_view name, long long value);
    // name=value items joined with "&".
    const std::string& text() const { return _text; }

private:
    std::string _text;
};

} // namespace Cloud::Http
