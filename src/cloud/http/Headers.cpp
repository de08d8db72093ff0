/*
 * Orders names through strcasecmp, making "Accept" and "ACCEPT" one map key.
 */
#include "cloud/http/Headers.h"

#include <strings.h>

namespace Cloud::Http {

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

} // namespace Cloud::Http
