#include "base/Version.h"

#include <regex>
#include <stdexcept>

Version::Version(int major_, int minor_, int patch_)
    : major(major_),
      minor(minor_),
      patch(patch_)
{
}

Version::Version(const std::string& text)
{
    static const std::regex cPattern(R"((\d+)(\.(\d+)(\.(\d+))?)?)");
    std::smatch m;
    if (!std::regex_match(text, m, cPattern))
        return;
    try {
        const int ma = std::stoi(m[1].str());
        const int mi = m[3].matched ? std::stoi(m[3].str()) : 0;
        const int pa = m[5].matched ? std::stoi(m[5].str()) : 0;
        major = ma;
        minor = mi;
        patch = pa;
    } catch (const std::out_of_range&) {
        // A component beyond int range (a broken feed entry) is no version at all.
    }
}

Version::operator std::string() const
{
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}
