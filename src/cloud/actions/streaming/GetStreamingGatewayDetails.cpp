/*
 * Names the session in both the query and the JSON body, and digs the connection's query string
 * out of the parsed reply.
 */
#include "cloud/actions/streaming/GetStreamingGatewayDetails.h"

#include "cloud/http/Query.h"

namespace Cloud::Actions::Streaming {

GetStreamingGatewayDetails::GetStreamingGatewayDetails(const std::string& sessionId)
    : Action({})
{
    _reportId = sessionId;
    // Fills in the path, which the base was given empty, together with the body.
    setSessionID(sessionId);
}

// The id is encoded in the query: whatever it holds cannot add items to it.
void GetStreamingGatewayDetails::setSessionID(const std::string& sessionId)
{
    _path = "/streaming/session/details?" + Http::Query().add("session", sessionId).text();
    _body = nlohmann::json{{"session", sessionId}}.dump();
}

// Checks the type at each level, so a null or oddly shaped reply cannot make get throw.
std::string GetStreamingGatewayDetails::getQueryString() const
{
    if (!_reply.is_object())
        return {};
    const auto data = _reply.find("data");
    if (data == _reply.end() || !data->is_object())
        return {};
    const auto queryString = data->find("queryString");
    return queryString != data->end() && queryString->is_string() ? queryString->get<std::string>() : std::string();
}

} // namespace Cloud::Actions::Streaming
