#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::Streaming {

// Starts a session straight from a game's id; the reply's URL carries the session id.
class StartStreamingWeb : public Action<Messages::Method::POST>
{
public:
    explicit StartStreamingWeb(unsigned int appId);

    // Keeps "data"."url" when it is a text, else an empty URL.
    void postExecute() override;
    std::string getURL() const { return _url; }
    std::string getSessionID() const { return sessionIdOf(_url); }

    // The decoded value of the "session" item of the URL's query, wherever it stands;
    // without one the whole query as it is; empty without a query.
    static std::string sessionIdOf(const std::string& url);

private:
    std::string _url;
};

} // namespace Cloud::Actions::Streaming
