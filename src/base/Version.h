#pragma once

#include <string>
#include <tuple>

// An application version: major.minor.patch, compared numerically field by field.
class Version
{
public:
    Version() = default;
    Version(int major, int minor, int patch);
    // Text that is not wholly "N", "N.N" or "N.N.N" reads as 0.0.0.
    explicit Version(const std::string& text);

    operator std::string() const;

    bool operator==(const Version& o) const { return tie() == o.tie(); }
    bool operator!=(const Version& o) const { return tie() != o.tie(); }
    bool operator<(const Version& o) const { return tie() < o.tie(); }
    bool operator>(const Version& o) const { return o < *this; }
    bool operator<=(const Version& o) const { return !(o < *this); }
    bool operator>=(const Version& o) const { return !(*this < o); }

    int major = 0;
    int minor = 0;
    int patch = 0;

private:
    std::tuple<int, int, int> tie() const { return {major, minor, patch}; }
};
