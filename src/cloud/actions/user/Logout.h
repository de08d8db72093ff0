#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::User {

// Ends the session on the service.
class Logout : public Action<Messages::Method::GET>
{
public:
    Logout();
};

} // namespace Cloud::Actions::User
