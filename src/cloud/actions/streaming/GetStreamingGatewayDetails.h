#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::Streaming {

// A session's preferred gateway and the query string of its control connection. A
// failure is reported under the session it was asked for.
class GetStreamingGatewayDetails : public Action<Messages::Method::POST>
{
public:
    explicit GetStreamingGatewayDetails(const std::string& sessionId);

    // Asks for another session; failures stay reported under the first one.
    void setSessionID(const std::string& sessionId);
    // "data"."queryString" when it is a text, else empty. Never to be logged.
    std::string getQueryString() const;
};

} // namespace Cloud::Actions::Streaming
