#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::User {

// Asks the service to choose an avatar.
class RandomAvatar : public Action<Messages::Method::POST>
{
public:
    RandomAvatar();
};

} // namespace Cloud::Actions::User
