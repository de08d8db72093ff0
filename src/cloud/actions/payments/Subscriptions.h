#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Payments {

// The user's active subscriptions. The flag is the callers' own and changes nothing in the request.
class Subscriptions : public Action<Messages::Method::GET>
{
public:
    explicit Subscriptions(bool);
};

} // namespace Cloud::Actions::Payments
