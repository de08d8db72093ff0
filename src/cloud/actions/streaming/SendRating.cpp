/*
 * Packs the session id and the rating, as given and under "evaluate", into the JSON body.
 */
#include "cloud/actions/streaming/SendRating.h"

namespace Cloud::Actions::Streaming {

SendRating::SendRating(const std::string& sessionId, unsigned int rating)
    : Action("/streaming/session/evaluation")
{
    _body = nlohmann::json{{"evaluate", rating}, {"sessionId", sessionId}}.dump();
}

} // namespace Cloud::Actions::Streaming
