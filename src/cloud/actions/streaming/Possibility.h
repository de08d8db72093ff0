#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Streaming {

// Whether the user may play a game.
class Possibility : public Action<Messages::Method::GET>
{
public:
    explicit Possibility(int appId);
};

} // namespace Cloud::Actions::Streaming
