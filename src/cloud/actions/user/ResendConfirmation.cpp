/*
 * Names the account to be verified by its e-mail address in the JSON body.
 */
#include "cloud/actions/user/ResendConfirmation.h"

namespace Cloud::Actions::User {

ResendConfirmation::ResendConfirmation(const std::string& email)
    : Action("/auth/resend-verification-link")
{
    _body = nlohmann::json{{"email", email}}.dump();
}

} // namespace Cloud::Actions::User
