#include "AllocationCount.h"
#include "VideoFixture.h"

#include "peers/VideoDatagramBuilder.h"
#include "peers/VideoLossPlan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>

namespace {

using Core::Video::RS::Decoder;
using Peers::VideoDatagramBuilder;
using Peers::VideoLossPlan;

// A 150 Mbit/s stream at 60 frames a second, the host's parity of k / 8, lost at random: after
// the first groups have sized the buffers, intake and the consumer's taking of frames allocate
// nothing; with losses only the erasure code may, for its working arrays and for a new code
// object when a group's shape differs from the one before.
TEST(IntakeAllocation, NoAllocationPerDatagram)
{
    struct Case
    {
        double lossPercent;
        long allowedPerGroup;
    };
    const Case cases[] = {{0, 0}, {1, 8}, {5, 8}};
    constexpr int cGroups = 40;
    constexpr int cWarmUp = 8;
    for (const Case& c : cases) {
        VideoDatagramBuilder builder;
        builder.setParityRule([](int k) { return k / 8; });
        std::vector<QByteArray> units;
        for (int i = 0; i < cGroups; ++i)
            units.push_back(VideoTest::accessUnit(312500 - 37 * i, i == 0, 0, static_cast<std::uint8_t>(i)));
        const auto datagrams = builder.buildStream(units);
        const VideoLossPlan::Result plan =
            VideoLossPlan({VideoLossPlan::Rule::randomLoss(c.lossPercent, 11)}).apply(datagrams);
        ASSERT_TRUE(plan.unrecoverable.empty());

        Decoder decoder(nullptr);
        decoder.setMaxBitrate(150000000);
        ASSERT_TRUE(decoder.setEncKey(builder.keyText()));
        int frames = 0;
        long counted = 0;
        long countedDatagrams = 0;
        for (std::size_t position : plan.order) {
            const auto& d = datagrams[position];
            const bool measure = d.group >= cWarmUp;
            if (measure)
                VideoTests::startCountingAllocations();
            decoder.decodePacket(d.bytes.constData(), static_cast<unsigned>(d.bytes.size()));
            while (decoder.hasFrames()) {
                const QByteArray& frame = decoder.nextFrame();
                frames += frame.size() > 2 ? 1 : 0;
            }
            if (measure)
                counted += VideoTests::stopCountingAllocations();
            countedDatagrams += measure ? 1 : 0;
        }
        EXPECT_EQ(frames, cGroups) << c.lossPercent << " % loss";
        EXPECT_LE(counted, c.allowedPerGroup * (cGroups - cWarmUp))
            << c.lossPercent << " % loss: " << counted << " allocations over " << countedDatagrams << " datagrams";
        std::printf("%.0f %% loss: %ld allocations over %ld datagrams\n", c.lossPercent, counted, countedDatagrams);
    }
}

} // namespace
