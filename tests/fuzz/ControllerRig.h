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
// A target on the rig defines LLVMFuzzerTestOneInput only: the rig's library starts the
// process (LLVMFuzzerInitialize) and makes the rig.
class ControllerRig
{
public:
    enum class Channel { Control, Queue };

    static ControllerRig& instance();

    Global::Controller& controller();
    VtrlUI::UIModel& model();
    Peers::RawHttpsPeer& api();

    // One text message over the channel (the control socket of a session, opened as the
    // host search opens it, or the queue socket as the queue controller opens it): true
    // once the controller took it, false when the channel ended on it (the next delivery
    // opens it again).
    bool deliver(Channel channel, const QByteArray& text);
    // The controller's own events until the work the last input started is through.
    void settle();

private:
    ControllerRig();
    void _open(Channel channel);

    struct Private;
    std::unique_ptr<Private> d;
};
