#include "cloud/actions/streaming/Log.h"

namespace Cloud::Actions::Streaming {

Log::Log(const std::string& sessionId, const std::string& message)
    : Action("/streaming/session/log")
{
    _body = nlohmann::json{{"message", message}, {"sessionId", sessionId}}.dump();
}

} // namespace Cloud::Actions::Streaming
