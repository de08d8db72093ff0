#include "cloud/actions/user/Google.h"

#include "cloud/actions/user/Login.h"
#include "cloud/http/Query.h"

namespace Cloud::Actions::User {

// The token travels in the query, encoded: as it comes from Google it may hold "&", "#"
// or "+", which would cut it or turn it into other items.
Google::Google(const std::string& googleToken, const std::string& host)
    : Action("/auth/login/google/verify-token?" + Http::Query().add("token", googleToken).text())
{
    nlohmann::json body;
    if (const auto keys = Login::signInKeys(host, "Login: cannot find keys for server: %s"))
        body = {{"client_id", keys->first}, {"client_secret", keys->second}};
    _body = body.dump();
}

} // namespace Cloud::Actions::User
