#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::User {

// The signed-in user's account information.
class IndexGET : public Action<Messages::Method::GET>
{
public:
    IndexGET();
};

} // namespace Cloud::Actions::User
