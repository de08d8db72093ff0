/*
 * Puts the account's e-mail address into the JSON body of the request.
 */
#include "cloud/actions/user/ForgotPassword.h"

namespace Cloud::Actions::User {

ForgotPassword::ForgotPassword(const std::string& email)
    : Action("/auth/password/reset")
{
    _body = nlohmann::json{{"email", email}}.dump();
}

} // namespace Cloud::Actions::User
