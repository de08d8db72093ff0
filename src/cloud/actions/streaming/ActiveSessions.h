#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Streaming {

// The user's running sessions.
class ActiveSessions : public Action<Messages::Method::GET>
{
public:
    ActiveSessions();
};

} // namespace Cloud::Actions::Streaming
