// What the game queue sends over its socket, through the client's reading of it and the
// queue controller's reactions: an input is one text message, on a queue socket opened as
// the queue controller opens it.

#include "ControllerRig.h"
#include "FuzzEnv.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::start(argc, argv, FuzzEnv::App::Widgets);
    ControllerRig::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ControllerRig& rig = ControllerRig::instance();
    rig.deliverQueue(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    rig.settle();
    return 0;
}
