/*
 * Carries the queue's session token in the JSON body, so the path holds no token.
 */
#include "cloud/actions/streaming/StartStreamingV2.h"

namespace Cloud::Actions::Streaming {

StartStreamingV2::StartStreamingV2(const std::string& sessionToken)
    : Action("/streaming/session/start")
{
    _body = nlohmann::json{{"sessionToken", sessionToken}}.dump();
}

} // namespace Cloud::Actions::Streaming
