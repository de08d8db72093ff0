#include "cloud/actions/user/QrCodeSync.h"

#include "cloud/actions/user/Login.h"

namespace Cloud::Actions::User {

// The client id only: the QR sign-in sends no secret.
QrCodeSync::QrCodeSync(const std::string& host, const std::string& code)
    : Action("/auth/login/qr-code/sync")
{
    nlohmann::json body = {{"auth-code", code}};
    if (const auto keys = Login::signInKeys(host, "Qr Code Login: cannot find keys for server: %s"))
        body["clientId"] = keys->first;
    _body = body.dump();
}

} // namespace Cloud::Actions::User
