/*
 * Declares the password change request.
 */
#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::User {

// Changes the password.
class SavePass : public Action<Messages::Method::POST>
{
public:
    // The three arguments share one type, so a swapped order still compiles.
    SavePass(const std::string& oldPassword, const std::string& newPassword,
             const std::string& newPasswordConfirmation);
};

} // namespace Cloud::Actions::User
