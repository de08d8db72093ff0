/*
 * Reduces a request path or a reply body to text fit for a log line. Both functions work on their
 * argument alone and share no state. path goes through the query item by item and asks
 * isSecretName about each name, while reply parses the body and passes an error code through
 * errorCode before using it.
 */
#include "cloud/actions/LogSafe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Cloud::Actions::LogSafe {

namespace {

// Matches by substring and without regard to case, so "access_token" and "Password" count, and so
// does "compass".
bool isSecretName(std::string name)
{
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* word : {"token", "secret", "pass"}) {
        if (name.find(word) != std::string::npos)
            return true;
    }
    return false;
}

// An error code is a number or a short word; anything longer is not repeated.
std::string errorCode(const nlohmann::json& code)
{
    if (code.is_number_integer())
        return code.dump();
    if (code.is_string() && code.get_ref<const std::string&>().size() <= 32) {
        const std::string& text = code.get_ref<const std::string&>();
        if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
            return text;
    }
    return "(" + std::string(code.type_name()) + ")";
}

} // namespace

std::string path(const std::string& path)
{
    const size_t question = path.find('?');
    if (question == std::string::npos)
        return path;
    std::string result = path.substr(0, question + 1);
    // "/a?token=x&b=1" becomes "/a?token=(hidden)&b=1". The last item ends at size(), which puts
    // start at size() + 1 and ends the loop.
    size_t start = question + 1;
    while (start <= path.size()) {
        size_t end = path.find('&', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string item = path.substr(start, end - start);
        const size_t equals = item.find('=');
        if (equals != std::string::npos && isSecretName(item.substr(0, equals)))
            result += item.substr(0, equals + 1) + "(hidden)";
        else
            result += item;
        if (end < path.size())
            result += '&';
        start = end + 1;
    }
    return result;
}

std::string reply(const std::string& body)
{
    if (body.empty())
        return "(empty reply)";
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw.
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded())
        return "(" + std::to_string(body.size()) + " bytes, not JSON)";
    if (!parsed.is_object())
        return "(JSON " + std::string(parsed.type_name()) + ")";
    std::string keys;
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        keys += (keys.empty() ? "" : ",") + it.key();
    std::string summary = "keys=[" + keys + "]";
    if (const auto code = parsed.find("error_code"); code != parsed.end())
        summary = "error_code=" + errorCode(*code) + " " + summary;
    return summary;
}

} // namespace Cloud::Actions::LogSafe
