#pragma once

#include "video/rs/DatagramHeader.h"
#include "video/rs/RSControl.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace Core::Net::Websocket {
class Client;
}

namespace Core::Video::RS {

class GroupSlots;

// The receiver's requests to the stream host: lists of lost packets while the round trip
// leaves time for them to come, and paced key-frame requests. Not thread-safe: intake only,
// under its lock.
class LossTracker
{
public:
    static constexpr std::int64_t cUnset = std::numeric_limits<std::int64_t>::max();

    LossTracker(Core::Net::Websocket::Client* client, GroupSlots& groups);
    ~LossTracker();
    LossTracker(const LossTracker&) = delete;
    LossTracker& operator=(const LossTracker&) = delete;

    void setRoundTrip(unsigned ms) { _rtt = ms; }
    void reset();

    // The datagram's group is so far ahead of the one due that waiting for it is hopeless.
    bool hopeless(const DatagramHeader& h) const;
    // The most groups the stream runs ahead of one still waited for, at the longest round
    // trip that lost packets are asked over.
    static int groupsAheadWhileWaiting(int slotCount);
    // No key frame was asked for within the last gap nanoseconds.
    bool keyRequestDue(std::int64_t now, std::int64_t gap) const;
    void requestKeyFrame(std::int64_t now);

    // Every datagram taken: where its group lies in the sequence numbers.
    void note(const DatagramHeader& h) { _spans[h.group % cSpans] = {h.group, h.firstSequence(), h.total}; }
    // The first datagram of another group: asks for what the previous group still lacks, or
    // for the whole groups lost in between.
    void onGroupChange(const DatagramHeader& h, const DatagramHeader& previous);
    // The group cannot be completed from what arrived: asks once for its missing shards when
    // its last datagram is in. The number of packets asked for, 0 when no list left.
    int onIncomplete(const DatagramHeader& h, int slot);

private:
    // More than the groups one run of lost numbers may cross.
    static constexpr int cSpans = 64;

    // The sequence numbers of a group of which a datagram arrived.
    struct Span
    {
        std::int32_t group = -1;
        std::uint16_t first = 0;
        std::uint16_t total = 0;
    };

    static bool _hopeless(int lag, int slotCount, double rtt);
    // Lost packets are asked for only while the answer can come before the group is given up.
    static double _longestRoundTrip(int slotCount);
    bool _canWait() const;
    bool _arrived(std::uint16_t group) const { return _spans[group % cSpans].group == group; }
    void _askForLostGroups(const DatagramHeader& h, const DatagramHeader& previous);

    RSControl _control;
    GroupSlots& _groups;
    std::vector<int> _lossList; // reserved once; the longest list fits
    unsigned _rtt = 0;
    std::int64_t _lastKeyRequest = cUnset;
    std::array<Span, cSpans> _spans{};
};

} // namespace Core::Video::RS
