#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::Streaming {

// The user's rating of a finished session.
class SendRating : public Action<Messages::Method::PATCH>
{
public:
    SendRating(const std::string& sessionId, unsigned int rating);
};

} // namespace Cloud::Actions::Streaming
