#include "cloud/actions/streaming/Log.h"

namespace Cloud::Actions::Streaming {

// The message may carry what a server sent (a reason phrase holds any byte): bytes that
// are no UTF-8 are sent as U+FFFD rather than ending the dump.
Log::Log(const std::string& sessionId, const std::string& message)
    : Action("/streaming/session/log")
{
    _body = nlohmann::json{{"message", message}, {"sessionId", sessionId}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Cloud::Actions::Streaming
