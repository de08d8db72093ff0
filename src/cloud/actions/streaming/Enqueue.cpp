/*
 * Puts the game's id into the JSON body, as {"appId":7} for 7.
 */
#include "cloud/actions/streaming/Enqueue.h"

namespace Cloud::Actions::Streaming {

Enqueue::Enqueue(unsigned int appId)
    : Action("/streaming/session/enqueue")
{
    _body = nlohmann::json{{"appId", appId}}.dump();
}

} // namespace Cloud::Actions::Streaming
