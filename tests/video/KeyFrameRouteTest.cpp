#include "video/KeyFrameRoute.h"
#include "common/Wait.h"
#include "net/NetFixture.h"
#include "video/rs/Decoder.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class KeyFrameRouteTest : public NetTest::SessionTest
{};

// Raised on a thread of the video path, the wish leaves on the control client's thread:
// the raising thread never waits on the socket.
TEST_F(KeyFrameRouteTest, AWishFromAVideoThreadReachesTheHostThroughTheClient)
{
    ASSERT_TRUE(connectClient());
    Core::Video::RS::Decoder receiver(nullptr);
    Core::Video::routeKeyFrameRequests(&receiver, client.get());
    auto requests = [this] {
        int n = 0;
        for (const std::string& text : wireMessages())
            n += text.find("\"lostkeyframe\"") != std::string::npos ? 1 : 0;
        return n;
    };
    const int before = requests();
    std::thread videoThread([&] { receiver.clear(); });
    videoThread.join();
    EXPECT_EQ(requests(), before) << "nothing is sent on the raising thread";
    ASSERT_TRUE(TestEnv::waitUntil([&] { return requests() == before + 1; }, 3000));
}

} // namespace
