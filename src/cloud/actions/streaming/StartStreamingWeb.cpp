/*
 * Starts a session by game id and recovers the session id from the URL in the reply. Until
 * postExecute has run after a successful execute, getURL and getSessionID have only an empty URL
 * to work from.
 */
#include "cloud/actions/streaming/StartStreamingWeb.h"

#include "cloud/http/Query.h"

namespace Cloud::Actions::Streaming {

StartStreamingWeb::StartStreamingWeb(unsigned int appId)
    : Action("/streaming/session/start")
{
    _body = nlohmann::json{{"appId", appId}}.dump();
}

void StartStreamingWeb::postExecute()
{
    // Stays null unless each level has the expected type; a URL kept earlier is then cleared.
    const nlohmann::json* url = nullptr;
    if (_reply.is_object()) {
        const auto data = _reply.find("data");
        if (data != _reply.end() && data->is_object()) {
            const auto found = data->find("url");
            if (found != data->end() && found->is_string())
                url = &*found;
        }
    }
    _url = url ? url->get<std::string>() : std::string();
}

// "p?x=1&session=a#b" gives "a", and "p?abc" gives "abc".
std::string StartStreamingWeb::sessionIdOf(const std::string& url)
{
    // What follows a "#" is the fragment, whatever it holds.
    const std::string_view address = std::string_view(url).substr(0, url.find('#'));
    const size_t question = address.find('?');
    if (question == std::string_view::npos)
        return {};
    const std::string_view query = address.substr(question + 1);
    // A query without a "session" item is the id itself.
    return Http::Query::item(query, "session").value_or(std::string(query));
}

} // namespace Cloud::Actions::Streaming
