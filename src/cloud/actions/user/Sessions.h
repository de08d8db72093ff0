#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::User {

// The devices the account is signed in on.
class Sessions : public Action<Messages::Method::GET>
{
public:
    Sessions();
};

} // namespace Cloud::Actions::User
