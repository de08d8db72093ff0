/*
 * Binds the active sessions request to its fixed path, without parameters.
 */
#include "cloud/actions/streaming/ActiveSessions.h"

namespace Cloud::Actions::Streaming {

ActiveSessions::ActiveSessions()
    : Action("/streaming/user/active-sessions")
{
}

} // namespace Cloud::Actions::Streaming
