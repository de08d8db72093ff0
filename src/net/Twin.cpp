#include "net/Twin.h"

#include <QHostAddress>
#include <QString>

#include <charconv>
#include <cstdint>

namespace Core::Net {

namespace {

// The longest DNS name.
constexpr std::size_t cMaxName = 253;

bool isWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Read by hand: the standard library's regular expressions recurse once per character.
std::string twinHost(const std::string& host)
{
    if (host.size() > cMaxName || host.size() < 3 || !QHostAddress(QString::fromStdString(host)).isNull())
        return {};
    if (!isWordCharacter(host[0]) || !isWordCharacter(host[1]) || !isDigit(host[2]))
        return {};
    std::size_t end = 2;
    while (end < host.size() && isDigit(host[end]))
        ++end;
    std::int32_t number = 0;
    const auto [last, error] = std::from_chars(host.data() + 2, host.data() + end, number);
    if (error != std::errc() || last != host.data() + end)
        return {};
    const std::int32_t twin = number % 2 != 0 ? number - 1 : number + 1;
    // The number keeps its width: "gw07" pairs with "gw06", not "gw6".
    std::string twinDigits = std::to_string(twin);
    const std::size_t width = end - 2;
    if (twinDigits.size() < width)
        twinDigits.insert(0, width - twinDigits.size(), '0');
    return host.substr(0, 2) + twinDigits + host.substr(end);
}

} // namespace Core::Net
