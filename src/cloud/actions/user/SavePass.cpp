/*
 * Sends the old password, the new one and its confirmation in the JSON body, so none of them
 * appears in the path.
 */
#include "cloud/actions/user/SavePass.h"

namespace Cloud::Actions::User {

SavePass::SavePass(const std::string& oldPassword, const std::string& newPassword,
                   const std::string& newPasswordConfirmation)
    : Action("/user/password/change")
{
    _body = nlohmann::json{{"new_password", newPassword},
                           {"new_password_confirmation", newPasswordConfirmation},
                           {"old_password", oldPassword}}
                .dump();
}

} // namespace Cloud::Actions::User
