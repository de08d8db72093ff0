#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::User {

// Asks for the mail that resets the password.
class ForgotPassword : public Action<Messages::Method::POST>
{
public:
    explicit ForgotPassword(const std::string& email);
};

} // namespace Cloud::Actions::User
