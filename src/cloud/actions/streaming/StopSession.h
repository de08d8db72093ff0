/*
 * Declares the POST that ends the one session whose id it is given.
 */
#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::Streaming {

// Ends a session.
class StopSession : public Action<Messages::Method::POST>
{
public:
    explicit StopSession(const std::string& sessionId);
};

} // namespace Cloud::Actions::Streaming
