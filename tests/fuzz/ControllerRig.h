#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

namespace Global {
class Controller;
}
namespace VtrlUI {
class UIModel;
}
namespace Peers {
class QueuePeer;
class RawHttpsPeer;
class WsPeer;
} // namespace Peers

// The application controller as the client makes it (the platform, the store, the root
// model with every model the interface gives it), signed in to an API host "localhost"
// whose every answer is set as bytes, and the two sockets the service talks over: the
// stream host's control socket and the game queue's. What a target delivers takes the
// client's own roads: the sockets' readers, their signals, the controller's slots.
class ControllerRig
{
public:
    // Once per process, from LLVMFuzzerInitialize, after FuzzEnv::start.
    static ControllerRig& instance();

    Global::Controller& controller();
    VtrlUI::UIModel& model();
    Peers::RawHttpsPeer& api();

    // The stream host's text message over the control socket, a session open: true once the
    // controller took it, false when the session ended on it (the next delivery opens one).
    bool deliverControl(const QByteArray& text);
    // The queue's text message over the queue socket; the same.
    bool deliverQueue(const QByteArray& text);
    // The controller's own events until the work the last input started is through.
    void settle();

private:
    ControllerRig();
    bool _openSession();
    bool _openQueue();

    struct Private;
    std::unique_ptr<Private> d;
};
