#include "base/Version.h"

#include <charconv>
#include <optional>

namespace {

// One run of decimal digits from at, up to a '.' or the end; the position after it.
std::optional<int> component(const std::string& text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == start)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + at, value);
    // A component beyond int range (a broken feed entry) is no version at all.
    if (error != std::errc() || end != text.data() + at)
        return std::nullopt;
    return value;
}

} // namespace

Version::Version(int major_, int minor_, int patch_)
    : major(major_),
      minor(minor_),
      patch(patch_)
{
}

// Read by hand, not by a regular expression: the standard library's matcher recurses once
// per character, and a feed's text may be as long as the feed.
Version::Version(const std::string& text)
{
    int parts[3] = {0, 0, 0};
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value = component(text, at);
        if (!value)
            return;
        parts[i] = *value;
        if (at == text.size())
            break;
        if (text[at] != '.' || i == 2)
            return;
        ++at;
    }
    major = parts[0];
    minor = parts[1];
    patch = parts[2];
}

Version::operator std::string() const
{
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}
