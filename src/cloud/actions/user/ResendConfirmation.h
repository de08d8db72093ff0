#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::User {

// Asks for the account's verification mail again.
class ResendConfirmation : public Action<Messages::Method::POST>
{
public:
    explicit ResendConfirmation(const std::string& email);
};

} // namespace Cloud::Actions::User
