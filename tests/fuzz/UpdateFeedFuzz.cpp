// Update feeds as the repository (or whoever answers in its place) may serve them, through
// the feed's reading: the XML, the packages, their versions. Both channels read each feed.

#include "FuzzEnv.h"

#include "platform/UpdateFeed.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::start(argc, argv, FuzzEnv::App::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray feed(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (const bool latest : {false, true})
        (void)Platform::UpdateFeed::evaluate(feed, latest, Platform::UpdateFeed::clientVersion());
    return 0;
}
