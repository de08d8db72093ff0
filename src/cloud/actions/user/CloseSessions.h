#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::User {

// Signs the account out on one device, or on every device.
class CloseSessions : public Action<Messages::Method::DELETE>
{
public:
    static constexpr int cAllSessions = -1;

    explicit CloseSessions(int session);
};

} // namespace Cloud::Actions::User
