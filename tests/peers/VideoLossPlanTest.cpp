/*
 * Checks loss plans by what they deliver as well as by what they report. The first test runs a
 * table of rule lists over one small stream whose numbers wrap, turns the expected shard ids into
 * sequence numbers, and then counts in the send order how often each datagram really goes out and
 * how far it moved. The second uses a long stream to hold random loss to a band around its rate
 * and to show that the seed alone decides which datagrams go.
 */
#include "peers/VideoLossPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using Peers::VideoDatagramBuilder;
using Peers::VideoLossPlan;
using Rule = VideoLossPlan::Rule;
using ShardId = VideoLossPlan::ShardId;

namespace {

// Four groups of k = 3 and n = 5 whose sequence and group numbers both wrap.
std::vector<VideoDatagramBuilder::Datagram> smallStream()
{
    // Each unit fills three 1408-byte shards and gets two parity shards, so the list holds 4 * 5 =
    // 20 datagrams. Sequences run 65533, 65534, 65535, 0, 1 and on, and the groups are 65535, 0, 1
    // and 2.
    VideoDatagramBuilder builder;
    builder.setParityCount(2);
    builder.setNextSequence(65533);
    builder.setNextGroup(65535);
    return builder.buildStream(std::vector<QByteArray>(4, QByteArray(3 * 1408, 'a')));
}

struct Case
{
    std::string name;
    std::vector<Rule> rules;
    std::vector<ShardId> dropped;
    std::vector<ShardId> duplicated;
    std::vector<std::uint16_t> unrecoverable;
    // The bound is strict, so the default of 1 demands that nothing moves at all.
    int window = 1; // how far a datagram may move
};

// Walks the stream, not the ids, so the result is in list order as the plan reports it, and an id
// that matches no datagram adds nothing.
std::vector<int> sequencesOf(const std::vector<VideoDatagramBuilder::Datagram>& stream, const std::vector<ShardId>& ids)
{
    std::vector<int> sequences;
    for (const auto& d : stream)
        if (std::find(ids.begin(), ids.end(), ShardId(d.group, d.index)) != ids.end())
            sequences.push_back(d.sequence);
    return sequences;
}

} // namespace

TEST(VideoLossPlan, DropsDuplicatesAndMovesExactlyWhatItReports)
{
    // EveryFourth hits positions 1, 5, 9, 13 and 17; with five shards to a group, position 9 is
    // index 4 of the second group, which is {0, 4}. That group loses two shards and keeps three,
    // just enough for k = 3, so nothing is unrecoverable. GroupTail takes three from group 1 and
    // leaves two, one too few.
    const std::vector<Case> cases = {
        {"NoRules", {}, {}, {}, {}},
        {"ByShard", {Rule::dropShards({{0, 1}, {2, 4}, {9, 0}})}, {{0, 1}, {2, 4}}, {}, {}},
        {"EveryFourth", {Rule::dropEveryNth(4, 1)}, {{65535, 1}, {0, 0}, {0, 4}, {1, 3}, {2, 2}}, {}, {}},
        {"GroupTail", {Rule::dropGroupTail({1}, 3)}, {{1, 2}, {1, 3}, {1, 4}}, {}, {1}},
        {"BeyondRepair",
         {Rule::dropBeyondRepair({65535, 2})},
         {{65535, 0}, {65535, 1}, {65535, 2}, {2, 0}, {2, 1}, {2, 2}},
         {},
         {65535, 2}},
        {"DuplicateEveryThird",
         {Rule::duplicateEveryNth(3)},
         {},
         {{65535, 0}, {65535, 3}, {0, 1}, {0, 4}, {1, 2}, {2, 0}, {2, 3}},
         {}},
        {"DropBeatsDuplicate",
         {Rule::duplicateShards({{0, 0}, {0, 1}}), Rule::dropShards({{0, 0}})},
         {{0, 0}},
         {{0, 1}},
         {}},
        {"Reorder", {Rule::reorder(4, 7)}, {}, {}, {}, 4},
        {"AllAtOnce",
         {Rule::reorder(3, 9), Rule::dropGroupTail({0}, 1), Rule::duplicateShards({{2, 2}}),
          Rule::dropShards({{1, 0}})},
         {{0, 4}, {1, 0}},
         {{2, 2}},
         {},
         3},
    };
    const auto stream = smallStream();
    ASSERT_EQ(stream.size(), 20u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VideoLossPlan::Result result = VideoLossPlan(c.rules).apply(stream);
        EXPECT_EQ(result.dropped, sequencesOf(stream, c.dropped));
        EXPECT_EQ(result.duplicated, sequencesOf(stream, c.duplicated));
        EXPECT_EQ(result.unrecoverable, c.unrecoverable);

        std::map<int, int> times;
        for (std::size_t position : result.order)
            ++times[stream.at(position).sequence];
        for (const auto& d : stream) {
            const bool dropped = std::count(result.dropped.begin(), result.dropped.end(), d.sequence) > 0;
            const bool twice = std::count(result.duplicated.begin(), result.duplicated.end(), d.sequence) > 0;
            EXPECT_EQ(times[d.sequence], dropped ? 0 : twice ? 2 : 1) << d.sequence;
        }
        // Without reordering the order is the list's; with it nothing moves a window or more.
        std::vector<std::size_t> unshuffled = result.order;
        // Before the shuffle, survivors stand in list order with each copy behind its original, so
        // sorting the positions restores that order.
        std::stable_sort(unshuffled.begin(), unshuffled.end());
        for (std::size_t i = 0; i < result.order.size(); ++i) {
            // A duplicated position fills two neighbouring slots, and its two copies cannot be
            // told apart. The distance is therefore taken to the nearer end of that range and is 0
            // inside it.
            const auto range = std::equal_range(unshuffled.begin(), unshuffled.end(), result.order[i]);
            const std::size_t first = range.first - unshuffled.begin();
            const std::size_t last = range.second - unshuffled.begin() - 1;
            const std::size_t moved = i < first ? first - i : i > last ? i - last : 0;
            EXPECT_LT(moved, std::size_t(c.window)) << "send position " << i;
        }
        if (c.window > 1) {
            // Ties the seeds in the table to a shuffle that really changes something; a seed that
            // happened to give the identity would fail here.
            EXPECT_NE(result.order, unshuffled);
        }
    }
}

TEST(VideoLossPlan, RandomLossIsSeededAndNearItsRate)
{
    VideoDatagramBuilder builder;
    std::vector<QByteArray> units(400, QByteArray(20 * 1408, 'b'));
    const auto stream = builder.buildStream(units);
    // Twenty data shards and four parity shards per unit make 9600 datagrams, so the 1 percent
    // case expects about 96 losses and accepts 68 to 124.
    ASSERT_EQ(stream.size(), 400u * 24);

    struct RateCase
    {
        double percent;
        double low;
        double high;
    };
    for (const RateCase& r :
         {RateCase{0, 0, 0}, RateCase{1, 0.7, 1.3}, RateCase{5, 4.4, 5.6}, RateCase{100, 100, 100}}) {
        SCOPED_TRACE(r.percent);
        const VideoLossPlan plan({Rule::randomLoss(r.percent, 42)});
        const VideoLossPlan::Result result = plan.apply(stream);
        const double rate = 100.0 * result.dropped.size() / stream.size();
        EXPECT_GE(rate, r.low);
        EXPECT_LE(rate, r.high);
        // With no duplicate rule, a datagram is either sent once or dropped.
        EXPECT_EQ(result.order.size() + result.dropped.size(), stream.size());
        // A second apply must start again from the seed instead of carrying on with used generator
        // state.
        EXPECT_EQ(plan.apply(stream).dropped, result.dropped);
    }
    EXPECT_NE(VideoLossPlan({Rule::randomLoss(5, 1)}).apply(stream).dropped,
              VideoLossPlan({Rule::randomLoss(5, 2)}).apply(stream).dropped);
}
