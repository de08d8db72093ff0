#pragma once

#include <chrono>

class QWindow;

namespace Core::Net {
namespace Websocket {
class Client;
}
namespace Streaming {
class Streamer;
}
} // namespace Core::Net
namespace Platform {
class IPlatform;
}
namespace VtrlUI {
class UIModel;
}

namespace Core::Events {

class CursorCommander;
namespace Shortcuts {
class Shortcuts;
}

// What every input handler offers the input facade.
class IEventHandler
{
public:
    virtual ~IEventHandler() = default;
    virtual void init(QWindow* window, Core::Net::Websocket::Client* client, Core::Net::Streaming::Streamer* streamer,
                      Platform::IPlatform* platform, CursorCommander* cursor, VtrlUI::UIModel* model,
                      Shortcuts::Shortcuts* shortcuts) = 0;
    virtual bool inited() const = 0;
    virtual void streamStarted(bool) {}
    virtual void updateMouse(bool) {}
    virtual void enableRealMouse(bool) {}
    // The handler's own set-up, once the shared objects are known.
    virtual void init() = 0;
    virtual void onMouseSendDelayChanged(std::chrono::milliseconds delay) = 0;
};

} // namespace Core::Events
