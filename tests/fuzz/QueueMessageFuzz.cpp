// What the game queue sends over its socket, through the client's reading of it and the
// queue controller's reactions: an input is one text message, on a queue socket opened as
// the queue controller opens it.

#include "ControllerRig.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ControllerRig& rig = ControllerRig::instance();
    rig.deliver(ControllerRig::Channel::Queue, QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    rig.settle();
    return 0;
}
