/*
 * Sends the e-mail address, the password and its confirmation in the JSON body; the two passwords
 * are not compared here.
 */
#include "cloud/actions/user/Create.h"

namespace Cloud::Actions::User {

Create::Create(const std::string& email, const std::string& password, const std::string& passwordConfirmation)
    : Action("/auth/registration")
{
    _body = nlohmann::json{{"email", email}, {"password", password}, {"password_confirmation", passwordConfirmation}}
                .dump();
}

} // namespace Cloud::Actions::User
