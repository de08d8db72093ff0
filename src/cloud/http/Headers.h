#pragma once

#include <map>
#include <string>

namespace Cloud::Http {

// HTTP header names compare without regard to case.
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const;
};

using Headers = std::map<std::string, std::string, CaseInsensitiveLess>;

} // namespace Cloud::Http
