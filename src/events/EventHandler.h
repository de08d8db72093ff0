/*
 * Gives the input handlers a common base that holds borrowed pointers to the shared objects and
 * the mouse sending settings. The pointers are null until the long init runs, and a handler adds
 * its own setup by overriding the short one.
 */
#pragma once

#include "events/IEventHandler.h"

namespace Core::Events {

// The shared objects every handler reaches; none is owned.
class EventHandler : public IEventHandler
{
public:
    void init(QWindow* window, Core::Net::Websocket::Client* client, Core::Net::Streaming::Streamer* streamer,
              Platform::IPlatform* platform, CursorCommander* cursor, VtrlUI::UIModel* model,
              Shortcuts::Shortcuts* shortcuts) override;
    // The cursor commander and the model are not needed to send input.
    bool inited() const override;
    void init() override {}
    void onMouseSendDelayChanged(std::chrono::milliseconds) override {}

    std::chrono::milliseconds mouseSendDelay() const { return _mouseSendDelay; }
    // Only stores the value; whoever changes the delay also calls onMouseSendDelayChanged, as
    // Events does, for a handler that must act on it.
    void setMouseSendDelay(std::chrono::milliseconds delay) { _mouseSendDelay = delay; }
    bool mouseBatching() const { return _mouseBatching; }
    void setMouseBatching(bool on) { _mouseBatching = on; }

protected:
    Core::Net::Websocket::Client* _client = nullptr;
    Core::Net::Streaming::Streamer* _streamer = nullptr;
    QWindow* _window = nullptr;
    Platform::IPlatform* _platform = nullptr;
    CursorCommander* _cursor = nullptr;
    VtrlUI::UIModel* _model = nullptr;
    Shortcuts::Shortcuts* _shortcuts = nullptr;
    std::chrono::milliseconds _mouseSendDelay{4};
    bool _mouseBatching = true;
};

} // namespace Core::Events
