// Device contexts of the real device layer listing at once from threads of their own, as the
// engine's control thread and the tester's work thread do, while the sound server's devices
// come and go. The listing runs in a child process that the test waits for with a bound:
// a listing that never returns fails the test instead of holding the run.
#include "PulseDevices.h"
#include "common/ChildTest.h"

#include "audio/RtAudioBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using AudioTest::PulseDevices;
using Core::Audio::IAudioBackend;
using Core::Audio::RtAudioBackend;
using Direction = IAudioBackend::Direction;

// Everything a context asks while it looks for its device; a device may go away between
// the count and its details.
void listOnce(IAudioBackend& backend, Direction direction)
{
    const unsigned count = backend.deviceCount();
    for (unsigned i = 0; i < count; ++i)
        backend.deviceInfo(i);
    if (direction == Direction::Output)
        backend.defaultOutputDevice();
    else
        backend.defaultInputDevice();
}

TEST(DeviceListing, DISABLED_ContextsListingAtOnceChild)
{
    ASSERT_TRUE(PulseDevices::serverAnswers()) << "needs the sound server of the test rig (scripts/rig)";
    PulseDevices pulse;
    constexpr int cListers = 3;
    constexpr int cLeastRounds = 20;
    std::atomic<bool> plugged{false};
    std::array<std::atomic<int>, cListers> rounds{};
    std::vector<std::thread> listers;
    for (int i = 0; i < cListers; ++i) {
        listers.emplace_back([&, i] {
            const Direction direction = i == cListers - 1 ? Direction::Input : Direction::Output;
            RtAudioBackend backend(direction);
            while (!plugged.load() || rounds[static_cast<std::size_t>(i)].load() < cLeastRounds) {
                listOnce(backend, direction);
                ++rounds[static_cast<std::size_t>(i)];
            }
        });
    }
    for (int i = 0; i < 6; ++i) {
        const int sink = pulse.addSink(pulse.unique(QStringLiteral("vtrl-listing-%1").arg(i)), 48000, 2);
        const int source = pulse.addSource(pulse.unique(QStringLiteral("vtrl-listing-mic-%1").arg(i)), 48000, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pulse.remove(source);
        pulse.remove(sink);
    }
    plugged = true;
    for (std::thread& lister : listers)
        lister.join();
    for (const auto& count : rounds)
        EXPECT_GE(count.load(), cLeastRounds);
}

TEST(DeviceListing, ContextsListingAtOnceWhileDevicesComeAndGoAllReturn)
{
    EXPECT_TRUE(TestEnv::runChildTest(QStringLiteral("DeviceListing.DISABLED_ContextsListingAtOnceChild"), 20000));
}

} // namespace
