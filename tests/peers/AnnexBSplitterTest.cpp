/*
 * Checks the splitter against ffprobe on recorded streams. Each fixture is split in memory and its
 * units are compared, in order, with the packet sizes and key flags ffprobe prints for the same
 * file. A second test shortens the first unit's start code and expects the splitter to treat the
 * result as the same key unit. Both tests run once per fixture in the list at the end.
 */
#include "peers/AnnexBSplitter.h"
#include "peers/VideoFixtures.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using Peers::AnnexBSplitter;

namespace {

struct Packet
{
    int size = 0;
    bool key = false;
};

// What ffmpeg's own parser makes of the stream: one line "size,flags" per packet.
std::vector<Packet> ffprobePackets(const char* path)
{
    // The quotes keep a path with spaces in one shell argument.
    const std::string command = std::string(Peers::VideoFixtures::ffprobePath) +
                                " -v error -show_entries packet=size,flags -of csv=p=0 '" + path + "'";
    std::vector<Packet> packets;
    FILE* pipe = popen(command.c_str(), "r");
    // An empty list makes the caller's count assertion fail.
    if (!pipe)
        return packets;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        Packet packet;
        char flags[16] = {};
        // A line lacking either field is dropped. The width 15 leaves room for the terminating NUL
        // in flags.
        if (std::sscanf(line, "%d,%15s", &packet.size, flags) == 2) {
            packet.key = flags[0] == 'K';
            packets.push_back(packet);
        }
    }
    pclose(pipe);
    return packets;
}

struct Fixture
{
    const char* path;
    AnnexBSplitter::Codec codec;
    int parameterSet; // type of the first NAL unit of a key unit
    int frames;
    // Pictures from one key unit to the next; the expected number of key units is frames /
    // keyInterval.
    int keyInterval;
};

class AnnexBSplitterFixture : public testing::TestWithParam<Fixture>
{};

} // namespace

TEST_P(AnnexBSplitterFixture, UnitsAreFfmpegsPackets)
{
    const Fixture f = GetParam();
    QFile file(f.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.path;
    const QByteArray stream = file.readAll();
    const AnnexBSplitter splitter(f.codec);
    const std::vector<QByteArray> units = splitter.split(stream);
    const std::vector<Packet> packets = ffprobePackets(f.path);

    ASSERT_EQ(units.size(), std::size_t(f.frames));
    // Must stop the test on a mismatch, as the loop indexes packets by the unit's number.
    ASSERT_EQ(units.size(), packets.size());
    QByteArray joined;
    int keys = 0;
    // Sum of the packet sizes so far, so the offset at which packet i begins.
    int packetStart = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "unit " << i);
        // ffmpeg's H.265 parser gives the zero byte of a 4-byte start code to the packet
        // before; the encoder's unit starts with it.
        const int unitStart = joined.size();
        // If ffprobe's packet begins at 500, the unit may begin at 500, or at 499 when that byte
        // is the extra zero. The difference never adds up, since both offsets are running totals
        // over the same stream.
        EXPECT_TRUE(unitStart == packetStart || (unitStart == packetStart - 1 && stream[unitStart] == '\0'))
            << unitStart << " against " << packetStart;
        packetStart += packets[i].size;
        EXPECT_EQ(splitter.isKey(units[i]), packets[i].key);
        EXPECT_TRUE(units[i].startsWith(QByteArray("\0\0\0\1", 4)));
        if (splitter.isKey(units[i])) {
            ++keys;
            EXPECT_EQ(splitter.nals(units[i]).front().type, f.parameterSet);
        }
        joined += units[i];
    }
    EXPECT_EQ(keys, f.frames / f.keyInterval);
    EXPECT_TRUE(splitter.isKey(units.front()));
    // Joined in order, the units must give back the stream byte for byte.
    EXPECT_EQ(joined, stream);
    EXPECT_EQ(packetStart, stream.size());
    EXPECT_EQ(splitter.splitFile(f.path), units);
}

TEST_P(AnnexBSplitterFixture, ShortStartCodeKeepsTheUnit)
{
    const Fixture f = GetParam();
    const AnnexBSplitter splitter(f.codec);
    const std::vector<QByteArray> units = splitter.splitFile(f.path);
    ASSERT_FALSE(units.empty());
    const QByteArray shortened = AnnexBSplitter::withShortStartCode(units.front());
    EXPECT_EQ(shortened, units.front().mid(1));
    EXPECT_TRUE(shortened.startsWith(QByteArray("\0\0\1", 3)));
    EXPECT_TRUE(splitter.isKey(shortened));
    EXPECT_EQ(splitter.nals(shortened).front().startCode, 3);
    // A unit that already has the 3-byte form comes back unchanged.
    EXPECT_EQ(AnnexBSplitter::withShortStartCode(shortened), shortened);
    // The shorter start code must neither add a cut nor lose the first bytes.
    EXPECT_EQ(splitter.split(shortened), std::vector<QByteArray>{shortened});
}

namespace VF = Peers::VideoFixtures;

// The full-rate stream's filler data closes the unit of the picture in front of it.
INSTANTIATE_TEST_SUITE_P(Streams, AnnexBSplitterFixture,
                         testing::Values(Fixture{VF::h264Path, AnnexBSplitter::H264, 7, VF::frames, VF::keyInterval},
                                         Fixture{VF::h265Path, AnnexBSplitter::H265, 32, VF::frames, VF::keyInterval},
                                         Fixture{VF::fullRatePath, AnnexBSplitter::H264, 7, VF::fullRateFrames,
                                                 VF::fullRateFrames}),
                         [](const testing::TestParamInfo<Fixture>& info) {
                             // Compares pointers, not text, which works because the fixture was
                             // built from this same constant. The case needs a name of its own:
                             // its codec is also H264, and gtest requires unique names within a
                             // suite.
                             if (info.param.path == VF::fullRatePath)
                                 return "H264FullRate";
                             return info.param.codec == AnnexBSplitter::H264 ? "H264" : "H265";
                         });
