#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::Streaming {

// One message for the service's log of streaming sessions.
class Log : public Action<Messages::Method::POST>
{
public:
    Log(const std::string& sessionId, const std::string& message);
};

} // namespace Cloud::Actions::Streaming
