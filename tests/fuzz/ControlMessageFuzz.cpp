// What a stream host sends over the control socket, through the client's reading of it and
// the application controller's reactions: an input is one text message, on a session's
// control channel opened as the host search opens it.

#include "ControllerRig.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ControllerRig& rig = ControllerRig::instance();
    rig.deliver(ControllerRig::Channel::Control,
                QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    rig.settle();
    return 0;
}
