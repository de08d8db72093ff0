#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Streaming {

// The user's last session.
class LastSession : public Action<Messages::Method::GET>
{
public:
    LastSession();
};

} // namespace Cloud::Actions::Streaming
