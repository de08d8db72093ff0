#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::User {

// The languages the service offers.
class Languages : public Action<Messages::Method::GET>
{
public:
    Languages();
};

} // namespace Cloud::Actions::User
