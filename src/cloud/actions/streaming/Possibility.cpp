/*
 * Puts the game's id into the query: 7 gives "?appId=7".
 */
#include "cloud/actions/streaming/Possibility.h"

namespace Cloud::Actions::Streaming {

Possibility::Possibility(int appId)
    : Action("/streaming/user/possibility?appId=" + std::to_string(appId))
{
}

} // namespace Cloud::Actions::Streaming
