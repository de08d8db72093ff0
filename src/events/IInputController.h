#pragma once

class QObject;

namespace Core::Net {
namespace Websocket {
class Client;
}
namespace Streaming {
class Streamer;
}
} // namespace Core::Net
namespace VtrlUI {
class UIModel;
}

namespace Core::Events {

class CursorCommander;
namespace Shortcuts {
class Shortcuts;
}

// What input capture asks of the application controller, which sits above it and
// implements this. Every call is made on the GUI thread.
class IInputController
{
public:
    virtual ~IInputController() = default;

    virtual Core::Net::Websocket::Client* wsClient() const = 0;
    virtual Core::Net::Streaming::Streamer* streamer() const = 0;
    virtual CursorCommander* cursorCommander() = 0;
    virtual VtrlUI::UIModel* uiModel() const = 0;
    virtual Shortcuts::Shortcuts* shortcuts() const = 0;
    // The GUI-thread object that input capture's timers and posted calls belong to.
    virtual QObject* controllerObject() = 0;

    // True shows the in-stream overlay, false closes it.
    virtual void showStreamingOverlay(bool show) = 0;
    virtual bool streamingOverlayVisible() const = 0;
    // True frees the pointer for a dialog over the stream; false gives it back.
    virtual void redirectCursorToOverlay(bool redirect) = 0;
    virtual void enableRemoteDebug(bool on, bool trace) = 0;
    // Takes the pointer's current position again.
    virtual void updateMousePosition() = 0;

    // The exit question, shown at once in front of any other dialog.
    virtual void showExitDialog() = 0;
    // Closes the dialog in front.
    virtual void closeFrontDialog() = 0;
    virtual void toggleMicByShortcut() = 0;
    virtual void startClipRecord() = 0;
};

} // namespace Core::Events
