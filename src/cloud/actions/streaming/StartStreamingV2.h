#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::Streaming {

// Starts the session the queue granted, with the queue's session token (API version "v2", set by the caller).
class StartStreamingV2 : public Action<Messages::Method::POST>
{
public:
    explicit StartStreamingV2(const std::string& sessionToken);
};

} // namespace Cloud::Actions::Streaming
