/*
 * Binds the last session request to its fixed path, without parameters.
 */
#include "cloud/actions/streaming/LastSession.h"

namespace Cloud::Actions::Streaming {

LastSession::LastSession()
    : Action("/streaming/user/last-session")
{
}

} // namespace Cloud::Actions::Streaming
