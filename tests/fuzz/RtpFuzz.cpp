// Session sound datagrams through the audio engine as the UDP thread hands them over: the
// RTP reader, then Opus for the session's payload type. The device layer is the tests'
// scripted one without devices, so nothing plays and nothing waits for a sound server.

#include "FuzzEnv.h"

#include "audio/AudioRender.h"
#include "audio/RTPPacket.h"

#include "../audio/ScriptedBackend.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<AudioTest::Script> gScript;
Core::Audio::AudioRender* gEngine = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::start(argc, argv, FuzzEnv::App::Core);
    gScript = std::make_shared<AudioTest::Script>();
    gScript->setDevices({}, 0, 0);
    gEngine = new Core::Audio::AudioRender(nullptr, gScript->factory());
    gEngine->init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A datagram of its own, so a read past the end is a read past the allocation.
    const std::vector<std::uint8_t> datagram(data, data + size);
    const Core::Net::RTPPacket packet(datagram.data(), static_cast<int>(datagram.size()));
    if (packet.isValid() && packet.size(false) > 0)
        (void)packet.buildNal();
    gEngine->decodePacket(datagram.data(), static_cast<unsigned>(datagram.size()));
    return 0;
}
