#pragma once

#include "peers/VideoDatagramBuilder.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Peers {

// Turns an ordered list of video datagrams into the order a lossy network delivers them in,
// and says exactly what it dropped. Rules apply in three passes whatever their order in the
// list: drops, then duplicates of the survivors (each copy right behind its original), then
// reordering. Groups are matched by number, so in a stream long enough for the numbers to
// wrap a rule matches every group of that number. Random rules are seeded and reproducible.
class VideoLossPlan
{
public:
    using Datagram = VideoDatagramBuilder::Datagram;
    using ShardId = std::pair<std::uint16_t, std::uint16_t>; // group, index

    struct Rule
    {
        enum Kind {
            DropShards,
            DropEveryNth,
            DropGroupTail,
            DropBeyondRepair,
            RandomLoss,
            DuplicateShards,
            DuplicateEveryNth,
            Reorder
        };

        Kind kind = DropShards;
        std::vector<ShardId> shards;       // DropShards, DuplicateShards
        std::vector<std::uint16_t> groups; // DropGroupTail, DropBeyondRepair
        int count = 0;                     // N of the every-Nth rules, tail length, reorder window
        int offset = 0;                    // every-Nth rules: first position hit, 0-based
        double percent = 0;                // RandomLoss
        std::uint32_t seed = 1;            // RandomLoss, Reorder

        static Rule dropShards(std::vector<ShardId> shards);
        // Positions offset, offset + n, offset + 2n, ... of the list.
        static Rule dropEveryNth(int n, int offset = 0);
        // The last count shards of each group (parity first, then data from the end).
        static Rule dropGroupTail(std::vector<std::uint16_t> groups, int count);
        // The first n - k + 1 shards, one more than the parity covers: the group cannot be rebuilt.
        static Rule dropBeyondRepair(std::vector<std::uint16_t> groups);
        static Rule randomLoss(double percent, std::uint32_t seed);
        static Rule duplicateShards(std::vector<ShardId> shards);
        static Rule duplicateEveryNth(int n, int offset = 0);
        // Shuffles consecutive blocks of window sent datagrams, so none moves window or more.
        static Rule reorder(int window, std::uint32_t seed);
    };

    struct Result
    {
        std::vector<std::size_t> order; // positions in the datagram list, in send order
        std::vector<int> dropped;       // sequence numbers never sent, in list order
        std::vector<int> duplicated;    // sequence numbers sent twice, in list order
        // Groups left with fewer distinct shards than data shards, in list order.
        std::vector<std::uint16_t> unrecoverable;
    };

    VideoLossPlan() = default;
    explicit VideoLossPlan(std::vector<Rule> rules);
    VideoLossPlan& add(Rule rule);

    Result apply(const std::vector<Datagram>& datagrams) const;

private:
    std::vector<Rule> m_rules;
};

} // namespace Peers
