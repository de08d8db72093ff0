#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Streaming {

// Places the user in the queue for a game (API version "v2", set by the caller).
class Enqueue : public Action<Messages::Method::POST>
{
public:
    explicit Enqueue(unsigned int appId);
};

} // namespace Cloud::Actions::Streaming
