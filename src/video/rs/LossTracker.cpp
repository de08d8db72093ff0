#include "video/rs/LossTracker.h"

#include "video/rs/GroupSlots.h"

#include <algorithm>

namespace Core::Video::RS {

namespace {

constexpr double cMinLagBoundMs = 400.0 / 3.0;
// Thresholds count groups at 60 per second, whatever the frame rate.
double groupsMs(double groups)
{
    return groups * 1000.0 / 60.0;
}

} // namespace

LossTracker::LossTracker(Core::Net::Websocket::Client* client, GroupSlots& groups)
    : _control(client),
      _groups(groups)
{
    _lossList.reserve(static_cast<std::size_t>(GroupSlots::cMaxSlots) * GroupSlots::cMaxShards);
    _control.start();
}

LossTracker::~LossTracker()
{
    _control.stop();
}

void LossTracker::reset()
{
    _rtt = 0;
    _lastKeyRequest = cUnset;
}

bool LossTracker::hopeless(const DatagramHeader& h) const
{
    const auto lag = static_cast<std::uint16_t>(h.group - _groups.next());
    const double bound = std::max(cMinLagBoundMs, 1.25 * _rtt);
    return lag >= _groups.count() || groupsMs(lag) > bound;
}

bool LossTracker::keyRequestDue(std::int64_t now, std::int64_t gap) const
{
    return _lastKeyRequest == cUnset || now - _lastKeyRequest > gap;
}

void LossTracker::requestKeyFrame(std::int64_t now)
{
    _lastKeyRequest = now;
    _control.requestKeyFrame();
}

bool LossTracker::_canWait() const
{
    return _rtt < groupsMs(0.75 * _groups.count());
}

void LossTracker::onGroupChange(const DatagramHeader& h, const DatagramHeader& p)
{
    const std::uint16_t next = _groups.next();
    if (p.group == h.group || h.group == next || p.index + 1 == p.total || !_canWait())
        return;
    _lossList.clear();
    if (!_groups.nackSentFor(p.group) && (p.group == next || DatagramHeader::olderThan(next, p.group))) {
        // The previous group lost its tail: ask for what it still lacks.
        const int s = _groups.slotOf(p.group);
        if (!_groups.holds(s, p.group) || _groups.ready(s))
            return;
        const std::uint16_t base = p.firstSequence();
        for (int j = 0; j < p.total; ++j)
            if (_groups.missing(s, j))
                _lossList.push_back(static_cast<std::uint16_t>(base + j));
        if (_control.requestMissingPackets(_lossList))
            _groups.setNackSent(p.group);
    } else if (DatagramHeader::olderThan(p.group, next) && !_groups.nackSentFor(next)) {
        // Whole groups were lost between the previous group and this one.
        const auto base = static_cast<std::uint16_t>(p.firstSequence() + p.total);
        const std::uint16_t end = h.firstSequence();
        const auto span = static_cast<std::uint16_t>(end - base);
        const int between = std::min<int>(static_cast<std::uint16_t>(h.group - p.group) - 1, GroupSlots::cMaxSlots);
        // Numbers that do not fit the groups in between are not a loss but a break.
        if (span == 0 || between <= 0 || span > between * GroupSlots::cMaxShards)
            return;
        for (std::uint16_t seq = base; seq != end; ++seq)
            _lossList.push_back(seq);
        if (_control.requestMissingPackets(_lossList))
            for (std::uint16_t g = next; g != h.group; ++g)
                _groups.setNackSent(g);
    }
}

int LossTracker::onIncomplete(const DatagramHeader& h, int s)
{
    if (h.index + 1 != h.total || !_canWait() || _groups.nackSentFor(h.group))
        return 0;
    _lossList.clear();
    const std::uint16_t base = h.firstSequence();
    for (int j = 0; j < h.total; ++j)
        if (_groups.missing(s, j))
            _lossList.push_back(static_cast<std::uint16_t>(base + j));
    if (!_control.requestMissingPackets(_lossList))
        return 0;
    _groups.setNackSent(h.group);
    return static_cast<int>(_lossList.size());
}

} // namespace Core::Video::RS
