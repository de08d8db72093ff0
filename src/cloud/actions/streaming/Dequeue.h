#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Streaming {

// Leaves the queue (API version "v2", set by the caller); the body stays empty.
class Dequeue : public Action<Messages::Method::POST>
{
public:
    Dequeue();
};

} // namespace Cloud::Actions::Streaming
