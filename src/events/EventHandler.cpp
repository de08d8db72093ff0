/*
 * Stores the shared pointers first and then calls the parameterless init(), so a handler that
 * overrides it can already use them; inited() reports whether those needed for sending input are
 * all set.
 */
#include "events/EventHandler.h"

namespace Core::Events {

void EventHandler::init(QWindow* window, Core::Net::Websocket::Client* client, Core::Net::Streaming::Streamer* streamer,
                        Platform::IPlatform* platform, CursorCommander* cursor, VtrlUI::UIModel* model,
                        Shortcuts::Shortcuts* shortcuts)
{
    _client = client;
    _streamer = streamer;
    _window = window;
    _platform = platform;
    _cursor = cursor;
    _model = model;
    _shortcuts = shortcuts;
    init();
}

bool EventHandler::inited() const
{
    return _client && _streamer && _window && _platform && _shortcuts;
}

} // namespace Core::Events
