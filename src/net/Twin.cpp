#include "net/Twin.h"

#include <QHostAddress>
#include <QString>

#include <charconv>
#include <cstdint>
#include <regex>

namespace Core::Net {

std::string twinHost(const std::string& host)
{
    if (!QHostAddress(QString::fromStdString(host)).isNull())
        return {};
    static const std::regex cName(R"(^(\w{2})(\d+)(.*))");
    std::smatch m;
    if (!std::regex_search(host, m, cName))
        return {};
    const std::string digits = m[2].str();
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size())
        return {};
    const std::int32_t twin = number % 2 != 0 ? number - 1 : number + 1;
    // The number keeps its width: "gw07" pairs with "gw06", not "gw6".
    std::string twinDigits = std::to_string(twin);
    if (twinDigits.size() < digits.size())
        twinDigits.insert(0, digits.size() - twinDigits.size(), '0');
    return m[1].str() + twinDigits + m[3].str();
}

} // namespace Core::Net
