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
    _spans.fill(Span());
}

bool LossTracker::_hopeless(int lag, int slotCount, double rtt)
{
    // Most datagrams belong to the group due.
    if (lag == 0)
        return slotCount <= 0;
    const double bound = std::max(cMinLagBoundMs, 1.25 * rtt);
    return lag >= slotCount || groupsMs(lag) > bound;
}

bool LossTracker::hopeless(const DatagramHeader& h) const
{
    return _hopeless(static_cast<std::uint16_t>(h.group - _groups.next()), _groups.count(), _rtt);
}

int LossTracker::groupsAheadWhileWaiting(int slotCount)
{
    int lag = 0;
    while (!_hopeless(lag + 1, slotCount, _longestRoundTrip(slotCount)))
        ++lag;
    return lag;
}

double LossTracker::_longestRoundTrip(int slotCount)
{
    return groupsMs(0.75 * slotCount);
}

bool LossTracker::_canWait() const
{
    return _rtt < _longestRoundTrip(_groups.count());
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
        _askForLostGroups(h, p);
    }
}

void LossTracker::_askForLostGroups(const DatagramHeader& h, const DatagramHeader& p)
{
    // Whole groups were lost between the previous group and this one.
    const auto base = static_cast<std::uint16_t>(p.firstSequence() + p.total);
    const int span = static_cast<std::uint16_t>(h.firstSequence() - base);
    const int between = static_cast<std::uint16_t>(h.group - p.group) - 1;
    // Numbers that do not fit the groups in between are not a loss but a break.
    if (span == 0 || between <= 0 || span > std::min(between, GroupSlots::cMaxSlots) * GroupSlots::cMaxShards)
        return;
    // The previous datagram may have been a resend, with groups after it that came whole or
    // in part: the numbers of those are never asked for here.
    int from = 0;
    for (int i = 1; i <= std::min(between, cSpans); ++i) {
        const auto g = static_cast<std::uint16_t>(p.group + i);
        if (!_arrived(g))
            continue;
        const Span& seen = _spans[g % cSpans];
        const int at = static_cast<std::uint16_t>(seen.first - base);
        if (at < from || at > span)
            continue; // a group of this number from long ago
        for (; from < at; ++from)
            _lossList.push_back(static_cast<std::uint16_t>(base + from));
        from = std::min(span, at + seen.total);
    }
    for (; from < span; ++from)
        _lossList.push_back(static_cast<std::uint16_t>(base + from));
    if (_lossList.empty() || !_control.requestMissingPackets(_lossList))
        return;
    for (std::uint16_t g = _groups.next(); g != h.group; ++g)
        if (!_arrived(g))
            _groups.setNackSent(g);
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
