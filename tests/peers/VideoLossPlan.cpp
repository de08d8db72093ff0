/*
 * Works out what happens to a list of datagrams under a set of rules, as indexes into that list;
 * the datagrams themselves stay unchanged. apply() goes through fixed stages whatever order the
 * rules were added in: drops first, then copies of what survived, then shuffling, and finally the
 * groups left with too few shards. Positions in the drop and duplicate rules refer to the input
 * list, not to what earlier rules left over. Random choices come from each rule's own seed, so the
 * same input gives the same result.
 */
#include "peers/VideoLossPlan.h"

#include <algorithm>
#include <random>

namespace Peers {

namespace {

bool listed(const std::vector<std::uint16_t>& groups, std::uint16_t group)
{
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool listed(const std::vector<VideoLossPlan::ShardId>& shards, const VideoLossPlan::Datagram& d)
{
    return std::find(shards.begin(), shards.end(), VideoLossPlan::ShardId(d.group, d.index)) != shards.end();
}

bool everyNth(const VideoLossPlan::Rule& rule, std::size_t position)
{
    // A count of 0 or less turns the rule off and keeps the modulo from dividing by zero. The
    // offset check comes before the subtraction, which is unsigned and would wrap. A count of 3
    // with offset 1 matches positions 1, 4, 7.
    return rule.count > 0 && position >= std::size_t(rule.offset) && (position - rule.offset) % rule.count == 0;
}

bool dropsByRule(const VideoLossPlan::Rule& rule, const VideoLossPlan::Datagram& d, std::size_t position)
{
    using Rule = VideoLossPlan::Rule;
    switch (rule.kind) {
    case Rule::DropShards:
        return listed(rule.shards, d);
    case Rule::DropEveryNth:
        return everyNth(rule, position);
    case Rule::DropGroupTail:
        // With a total of 14 and a count of 3, indexes 11, 12 and 13 go.
        return listed(rule.groups, d.group) && d.index + rule.count >= d.total;
    case Rule::DropBeyondRepair:
        // Indexes 0 to n - k are n - k + 1 shards, one more than the parity can replace: for 11
        // data shards of 14 in total, 0 to 3 are dropped, four against three parity shards.
        return listed(rule.groups, d.group) && d.index <= d.total - d.dataCount;
    // Random loss is drawn in apply(), which needs one generator for the whole list; the remaining
    // kinds drop nothing.
    default:
        return false;
    }
}

} // namespace

VideoLossPlan::Rule VideoLossPlan::Rule::dropShards(std::vector<ShardId> shards)
{
    Rule rule;
    rule.kind = DropShards;
    rule.shards = std::move(shards);
    return rule;
}

VideoLossPlan::Rule VideoLossPlan::Rule::dropEveryNth(int n, int offset)
{
    Rule rule;
    rule.kind = DropEveryNth;
    rule.count = n;
    rule.offset = offset;
    return rule;
}

VideoLossPlan::Rule VideoLossPlan::Rule::dropGroupTail(std::vector<std::uint16_t> groups, int count)
{
    Rule rule;
    rule.kind = DropGroupTail;
    rule.groups = std::move(groups);
    rule.count = count;
    return rule;
}

VideoLossPlan::Rule VideoLossPlan::Rule::dropBeyondRepair(std::vector<std::uint16_t> groups)
{
    Rule rule;
    rule.kind = DropBeyondRepair;
    rule.groups = std::move(groups);
    return rule;
}

VideoLossPlan::Rule VideoLossPlan::Rule::randomLoss(double percent, std::uint32_t seed)
{
    Rule rule;
    rule.kind = RandomLoss;
    rule.percent = percent;
    rule.seed = seed;
    return rule;
}

VideoLossPlan::Rule VideoLossPlan::Rule::duplicateShards(std::vector<ShardId> shards)
{
    Rule rule;
    rule.kind = DuplicateShards;
    rule.shards = std::move(shards);
    return rule;
}

VideoLossPlan::Rule VideoLossPlan::Rule::duplicateEveryNth(int n, int offset)
{
    Rule rule;
    rule.kind = DuplicateEveryNth;
    rule.count = n;
    rule.offset = offset;
    return rule;
}

VideoLossPlan::Rule VideoLossPlan::Rule::reorder(int window, std::uint32_t seed)
{
    Rule rule;
    rule.kind = Reorder;
    rule.count = window;
    rule.seed = seed;
    return rule;
}

VideoLossPlan::VideoLossPlan(std::vector<Rule> rules)
    : m_rules(std::move(rules))
{
}

VideoLossPlan& VideoLossPlan::add(Rule rule)
{
    m_rules.push_back(std::move(rule));
    return *this;
}

VideoLossPlan::Result VideoLossPlan::apply(const std::vector<Datagram>& datagrams) const
{
    // One flag per datagram gathers the drops of all rules, so a datagram hit by several is still
    // reported once.
    std::vector<bool> drop(datagrams.size(), false);
    for (const Rule& rule : m_rules) {
        if (rule.kind == Rule::RandomLoss) {
            // Compared on the raw 32-bit draws so the same seed drops the same datagrams everywhere.
            std::mt19937 random(rule.seed);
            // The factor is 2^32, the number of possible draws: 25 percent gives 1073741824. At 0
            // no draw is below the threshold, and at 100 every draw is. A draw is made even for
            // datagrams already dropped, so other rules don't shift this one's choices.
            const double threshold = std::clamp(rule.percent, 0.0, 100.0) / 100.0 * 4294967296.0;
            for (std::size_t i = 0; i < datagrams.size(); ++i)
                if (double(random()) < threshold)
                    drop[i] = true;
            continue;
        }
        for (std::size_t i = 0; i < datagrams.size(); ++i)
            if (dropsByRule(rule, datagrams[i], i))
                drop[i] = true;
    }

    Result result;
    for (std::size_t i = 0; i < datagrams.size(); ++i) {
        if (drop[i]) {
            result.dropped.push_back(datagrams[i].sequence);
            continue;
        }
        result.order.push_back(i);
        // However many rules match, a datagram is sent twice at most. The copy goes right behind
        // the first and only a reorder rule can part them.
        const bool twice = std::any_of(m_rules.begin(), m_rules.end(), [&](const Rule& rule) {
            return (rule.kind == Rule::DuplicateShards && listed(rule.shards, datagrams[i])) ||
                   (rule.kind == Rule::DuplicateEveryNth && everyNth(rule, i));
        });
        if (twice) {
            result.order.push_back(i);
            result.duplicated.push_back(datagrams[i].sequence);
        }
    }

    for (const Rule& rule : m_rules) {
        // A window of 1 has nothing to shuffle, and 0 would keep the loop below from ever moving
        // on.
        if (rule.kind != Rule::Reorder || rule.count < 2)
            continue;
        std::mt19937 random(rule.seed);
        for (std::size_t begin = 0; begin < result.order.size(); begin += rule.count) {
            const std::size_t end = std::min(result.order.size(), begin + rule.count);
            // A Fisher-Yates shuffle within one window, so a datagram moves fewer than count
            // places per rule. It is written out because std::shuffle may give different orders in
            // different standard libraries for the same seed.
            for (std::size_t i = end - 1; i > begin; --i)
                std::swap(result.order[i], result.order[begin + random() % (i - begin + 1)]);
        }
    }

    // The list holds each group's shards together in index order.
    for (std::size_t begin = 0; begin < datagrams.size();) {
        // A run ends when the group changes or the index stops rising, so the same group number
        // used twice in a row counts as two groups.
        std::size_t end = begin + 1;
        while (end < datagrams.size() && datagrams[end].group == datagrams[begin].group &&
               datagrams[end].index > datagrams[end - 1].index)
            ++end;
        // Counts distinct shards, since duplicates aren't in the drop flags. Any dataCount shards
        // of a group are enough: with 11 of 14 needed, three losses are repairable and four put
        // the group on the list.
        const auto kept = std::count(drop.begin() + begin, drop.begin() + end, false);
        if (kept < datagrams[begin].dataCount)
            result.unrecoverable.push_back(datagrams[begin].group);
        begin = end;
    }
    return result;
}

} // namespace Peers
