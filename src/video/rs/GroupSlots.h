#pragma once

#include "video/rs/DatagramHeader.h"

#include <cstdint>
#include <memory>

namespace Core::Video::RS {

// The frame groups in flight, one slot each: which shards of the group are there and where
// in the datagram ring, how many data and parity shards that makes, whether the group is
// ready to hand on and whether its lost shards were asked for. Also the group due next.
// Not thread-safe: intake only, under its lock.
class GroupSlots
{
public:
    static constexpr int cMaxSlots = 24;
    static constexpr int cMaxShards = DatagramHeader::cMaxShards;

    GroupSlots();

    int count() const { return _count; }
    // Groups map to other slots then: what the slots held is dropped.
    void setCount(int count);
    // Everything empty, group 0 due.
    void reset();

    // The group handed on next.
    std::uint16_t next() const { return _next; }
    void startAt(std::uint16_t group);
    void advance()
    {
        ++_next;
        _nextSlot = _nextSlot + 1 == _count ? 0 : _nextSlot + 1;
    }
    // A key frame: the groups before it are of no use any more.
    void jumpTo(std::uint16_t group);

    // Slots follow the groups' order from the one due rather than their numbers, which wrap
    // at 65536 where the slot count need not divide: groups in flight never share a slot.
    int slotOf(std::uint16_t group) const
    {
        const int s = (_nextSlot + static_cast<std::int16_t>(group - _next)) % _count;
        return s < 0 ? s + _count : s;
    }
    // Takes the slot for the datagram's group; false when the datagram cannot go there.
    bool claim(const DatagramHeader& h, int slot);
    void empty(int slot);
    void emptyAll();
    // Empties the group's slot when it still holds that group.
    void drop(std::uint16_t group);

    bool readyFor(std::uint16_t group) const
    {
        const int s = slotOf(group);
        return _t->group[s] == group && _t->ready[s];
    }
    // Groups of the temporal layers that may be passed over from the one due, now that a
    // later one is ready (0: wait); passes is how many groups this delivery moved on already.
    int skipCount(int svcType, int passes) const;
    bool nackSentFor(std::uint16_t group) const;
    void setNackSent(std::uint16_t group);

    bool holds(int slot, std::uint16_t group) const { return _t->group[slot] == group; }
    bool ready(int slot) const { return _t->ready[slot]; }
    void setReady(int slot, bool ready) { _t->ready[slot] = ready; }
    int shardCount(int slot) const { return _t->n[slot]; }
    int dataCount(int slot) const { return _t->dataCount[slot]; }
    int parityCount(int slot) const { return _t->parityCount[slot]; }
    // Non-zero for each shard that has not arrived.
    const std::uint8_t* marks(int slot) const { return _t->marks[slot]; }
    bool missing(int slot, int index) const { return _t->marks[slot][index] != 0; }
    std::uint8_t* shard(int slot, int index) const { return _t->shards[slot][index]; }
    void setShard(int slot, int index, std::uint8_t* shard) { _t->shards[slot][index] = shard; }
    // A shard arrived; one that takes the place of a copy the ring overwrote is not counted again.
    void put(int slot, const DatagramHeader& h, std::uint8_t* shard, bool replacing)
    {
        _t->marks[slot][h.index] = 0;
        _t->shards[slot][h.index] = shard;
        _t->ready[slot] = false;
        if (replacing)
            return;
        if (h.index < h.dataCount)
            ++_t->dataCount[slot];
        else
            ++_t->parityCount[slot];
    }

private:
    static constexpr std::int32_t cNoGroup = -1;

    struct Tables
    {
        std::uint8_t marks[cMaxSlots][cMaxShards];
        std::uint8_t* shards[cMaxSlots][cMaxShards];
        std::uint16_t dataCount[cMaxSlots];
        std::uint16_t parityCount[cMaxSlots];
        // What the slot holds: its group (cNoGroup when empty) and that group's k and n (0
        // until a datagram of it arrived).
        std::int32_t group[cMaxSlots];
        std::uint16_t k[cMaxSlots];
        std::uint16_t n[cMaxSlots];
        bool ready[cMaxSlots];
        bool nackSent[cMaxSlots];
    };

    std::unique_ptr<Tables> _t;
    int _count = 12;
    std::uint16_t _next = 0;
    int _nextSlot = 0; // the slot of _next
};

} // namespace Core::Video::RS
