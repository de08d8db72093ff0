/*
 * Names the session to end in the JSON body rather than in the path.
 */
#include "cloud/actions/streaming/StopSession.h"

namespace Cloud::Actions::Streaming {

StopSession::StopSession(const std::string& sessionId)
    : Action("/streaming/session/finish")
{
    _body = nlohmann::json{{"sessionId", sessionId}}.dump();
}

} // namespace Cloud::Actions::Streaming
