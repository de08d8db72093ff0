/*
 * Maps groups onto a ring of slots and keeps each slot's shard state in step with the group due. A
 * slot found with slotOf() has to be won with claim() before shards are put into it; drop(),
 * jumpTo() or a later claim() frees it. setNackSent() can take a slot before any datagram of the
 * group came, and claim() then completes it. _next and _nextSlot change together, because slotOf()
 * measures from both.
 */
#include "video/rs/GroupSlots.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Core::Video::RS {

GroupSlots::GroupSlots()
    : _t(new Tables())
{
    reset();
}

void GroupSlots::setCount(int count)
{
    // Clears all cMaxSlots slots, whatever the old count was. The new count divides below and
    // bounds slotOf(), so it must lie between 1 and cMaxSlots.
    emptyAll();
    _count = count;
    _nextSlot = _next % count;
}

void GroupSlots::reset()
{
    Tables& t = *_t;
    std::memset(t.marks, 1, sizeof(t.marks));
    std::memset(t.shards, 0, sizeof(t.shards));
    std::fill(std::begin(t.dataCount), std::end(t.dataCount), 0);
    std::fill(std::begin(t.parityCount), std::end(t.parityCount), 0);
    std::fill(std::begin(t.group), std::end(t.group), cNoGroup);
    std::fill(std::begin(t.k), std::end(t.k), 0);
    std::fill(std::begin(t.n), std::end(t.n), 0);
    std::fill(std::begin(t.ready), std::end(t.ready), false);
    std::fill(std::begin(t.nackSent), std::end(t.nackSent), false);
    startAt(0);
}

void GroupSlots::startAt(std::uint16_t group)
{
    // The mapping restarts here while the slots keep their contents, so they should be empty by
    // now: slotOf() may look elsewhere for a group still held.
    _next = group;
    _nextSlot = group % _count;
}

void GroupSlots::jumpTo(std::uint16_t group)
{
    // Later groups may already be complete and follow the key frame.
    for (int s = 0; s < cMaxSlots; ++s)
        if (_t->group[s] != cNoGroup && DatagramHeader::olderThan(static_cast<std::uint16_t>(_t->group[s]), group))
            empty(s);
    // slotOf() counts from the old _next, so it must run before _next moves. With 12 slots and
    // group 10 due in slot 10, a jump to 15 gives slot 3, and group 16 stays in slot 4.
    _nextSlot = slotOf(group);
    _next = group;
}

bool GroupSlots::claim(const DatagramHeader& h, int s)
{
    Tables& t = *_t;
    if (t.group[s] == h.group) {
        // setNackSent() took the slot without knowing the shape; the first datagram supplies it.
        if (t.n[s] == 0) {
            t.k[s] = h.dataCount;
            t.n[s] = h.total;
        }
        // Shards that disagree on the group's shape would index past what it holds.
        return t.k[s] == h.dataCount && t.n[s] == h.total;
    }
    // With 12 slots and group 5 due, a held group 7 turns group 19 away, while a leftover group 3
    // gives way to 15.
    if (t.group[s] != cNoGroup) {
        const auto holder = static_cast<std::uint16_t>(t.group[s]);
        // A group a slot count or more ahead of one in flight meets it in its slot: the
        // older one, due first, keeps it.
        if (!DatagramHeader::olderThan(holder, _next) && DatagramHeader::olderThan(holder, h.group))
            return false;
        empty(s);
    }
    t.group[s] = h.group;
    t.k[s] = h.dataCount;
    t.n[s] = h.total;
    return true;
}

void GroupSlots::empty(int s)
{
    Tables& t = *_t;
    // Shards are put at indexes below n, so clearing the first n entries is enough; with n at 0
    // there are none.
    const int n = t.n[s];
    std::memset(t.marks[s], 1, static_cast<std::size_t>(n));
    std::fill(t.shards[s], t.shards[s] + n, nullptr);
    t.dataCount[s] = 0;
    t.parityCount[s] = 0;
    t.group[s] = cNoGroup;
    t.k[s] = 0;
    t.n[s] = 0;
    t.ready[s] = false;
    t.nackSent[s] = false;
}

void GroupSlots::emptyAll()
{
    for (int s = 0; s < cMaxSlots; ++s)
        empty(s);
}

void GroupSlots::drop(std::uint16_t group)
{
    const int s = slotOf(group);
    if (_t->group[s] == group)
        empty(s);
}

int GroupSlots::skipCount(int svcType, int passes) const
{
    // With svcType 3 and group 5 due, a ready group 6 gives 1; failing that, a ready group 8 gives
    // 3 while passes allows. Groups divisible by 4 are never passed over.
    auto complete = [this](int ahead) { return readyFor(static_cast<std::uint16_t>(_next + ahead)); };
    switch (svcType) {
    case 3:
        switch (_next % 4) {
        case 3:
            return complete(1) ? 1 : 0;
        case 2:
            return complete(2) && passes < _count - 1 ? 2 : 0;
        case 1:
            if (complete(1))
                return 1;
            return complete(3) && passes < _count - 2 ? 3 : 0;
        default:
            return 0;
        }
    case 2:
        return _next % 2 == 1 && complete(1) ? 1 : 0;
    default:
        return 0;
    }
}

bool GroupSlots::nackSentFor(std::uint16_t group) const
{
    const int s = slotOf(group);
    return _t->group[s] == group && _t->nackSent[s];
}

void GroupSlots::setNackSent(std::uint16_t group)
{
    Tables& t = *_t;
    const int s = slotOf(group);
    if (t.group[s] != group) {
        // A group in flight keeps its slot; anything older is of no use any more.
        if (t.group[s] != cNoGroup && !DatagramHeader::olderThan(static_cast<std::uint16_t>(t.group[s]), _next))
            return;
        empty(s);
        t.group[s] = group;
    }
    t.nackSent[s] = true;
}

} // namespace Core::Video::RS
