#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::User {

// Registration of a new account.
class Create : public Action<Messages::Method::POST>
{
public:
    Create(const std::string& email, const std::string& password, const std::string& passwordConfirmation);
};

} // namespace Cloud::Actions::User
