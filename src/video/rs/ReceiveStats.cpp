/*
 * Counts what the receiver takes in and turns the counts into loss, bitrate and redundancy
 * figures. The counting calls change _active without a lock, and publish() copies it word by word
 * into _published under a version number. Readers take a consistent copy with _read() and subtract
 * the references in _from, which _readLock protects. Counts therefore reach readers only with the
 * next publish(). The flags in _groupSeen bypass this and are atomic on their own.
 */
#include "video/rs/ReceiveStats.h"

#include "video/rs/DatagramHeader.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace Core::Video::RS {

namespace {

constexpr std::int64_t cNsPerMs = 1000000;

// Differences of the 16-bit numbers over an interval, across their wrap.
std::uint32_t distance16(std::uint32_t from, std::uint32_t to)
{
    // From 65530 to 4 the unsigned difference plus 65536 gives 10. Equal numbers give 0, so an
    // interval must span fewer than 65536 numbers.
    return to - from + (to < from ? 65536 : 0);
}

} // namespace

ReceiveStats::ReceiveStats()
{
    // publish() and _read() move Counts as raw 32-bit words, so it must be trivially copyable and
    // fill whole words.
    static_assert(std::is_trivially_copyable<Counts>::value && sizeof(Counts) % sizeof(std::uint32_t) == 0);
    publish(0, 0);
}

void ReceiveStats::start(std::uint16_t group)
{
    _active.started = 1;
    // Gives noteGroup() a real group to compare with, rather than a leftover number.
    _active.newestGroup = group;
}

void ReceiveStats::countDatagram(std::uint16_t sequence)
{
    ++_active.packets;
    // The first datagram has no predecessor to compare with, so its number is taken as it is.
    // Later ones that arrive out of order count as packets but leave the newest number alone.
    if (!_sequenceSeen || DatagramHeader::replacesNewest(sequence, static_cast<std::uint16_t>(_active.newestSequence)))
        _active.newestSequence = sequence;
    _sequenceSeen = true;
}

void ReceiveStats::noteGroup(std::uint16_t group)
{
    if (DatagramHeader::replacesNewest(group, static_cast<std::uint16_t>(_active.newestGroup)))
        _active.newestGroup = group;
    // A flag, not a counter: further datagrams of the same group change nothing until
    // takeReceivedFrames() clears it.
    _groupSeen[group % cSeenFlags].store(1, std::memory_order_relaxed);
}

void ReceiveStats::countGroupShape(int dataShards, int totalShards)
{
    // Groups with at most one parity shard stay out of the redundancy ratio. 10 data shards of 12
    // add 2 and 10; 10 of 11 add nothing.
    if (totalShards - dataShards <= 1)
        return;
    _active.parityShards += static_cast<std::uint32_t>(totalShards - dataShards);
    _active.dataShards += static_cast<std::uint32_t>(dataShards);
}

void ReceiveStats::publish(std::uint16_t nextGroup, std::uint16_t lastGroup)
{
    _active.nextGroup = nextGroup;
    _active.lastGroup = lastGroup;
    const auto* from = reinterpret_cast<const unsigned char*>(&_active);
    // Relaxed is enough because only the publishing side changes the version, which also means
    // that two publish() calls must never overlap.
    const std::uint32_t version = _version.load(std::memory_order_relaxed);
    _version.store(version + 1, std::memory_order_relaxed);
    // Once per datagram: a few plain stores, not a loop. Each word is released, so a reader
    // that sees one of them sees the odd version too; unlike a fence, ThreadSanitizer
    // follows that.
#pragma GCC unroll 16
    for (std::size_t i = 0; i < cWords; ++i) {
        std::uint32_t word;
        std::memcpy(&word, from + i * sizeof word, sizeof word);
        _published[i].store(word, std::memory_order_release);
    }
    // Even again: a reader that acquires this value also sees the words stored before it.
    _version.store(version + 2, std::memory_order_release);
}

ReceiveStats::Counts ReceiveStats::_read() const
{
    std::uint32_t words[cWords];
    // Retries until the version is even and the same on both sides of the copy. If it was 6 and a
    // publish() began meanwhile, the second load can find 7 or 8 and the copy is thrown away. The
    // writer never waits for readers.
    for (;;) {
        const std::uint32_t before = _version.load(std::memory_order_acquire);
        if (before % 2 == 0) {
            // Acquired word by word, so the version is read again after all of them.
            for (std::size_t i = 0; i < cWords; ++i)
                words[i] = _published[i].load(std::memory_order_acquire);
            if (_version.load(std::memory_order_relaxed) == before)
                break;
        }
    }
    Counts counts;
    std::memcpy(&counts, words, sizeof counts);
    return counts;
}

void ReceiveStats::reset()
{
    // The lock holds off readers of _from and _last, not the counting calls. Those write _active
    // without it, so they must not run during a reset.
    std::lock_guard<std::mutex> guard(_readLock);
    _active = Counts();
    _sequenceSeen = false;
    publish(0, 0);
    _from = References();
    _last = NetworkStats();
    for (auto& flag : _groupSeen)
        flag.store(0);
}

bool ReceiveStats::measure(std::int64_t now, std::optional<float>& redundancy)
{
    std::lock_guard<std::mutex> guard(_readLock);
    const Counts c = _read();
    if (!c.started)
        return false;
    const std::uint32_t group = c.lastGroup;
    // The cast wraps 0 to 65535. Both ends of an interval are shifted by one alike, so the
    // distance stays the same.
    const std::uint32_t seq = static_cast<std::uint16_t>(c.newestSequence - 1);
    References& from = _from;
    // The first call after a reset has no interval to measure and leaves redundancy as it was.
    if (from.time == cUnset) {
        from.group = group;
        from.sequence = seq;
        from.time = now;
        from.dataBytes = c.dataBytes;
        from.packets = c.packets;
        from.dataShards = c.dataShards;
        from.measuredFrames = c.frames;
        return true;
    }
    const std::int64_t elapsedMs = (now - from.time) / cNsPerMs;
    // Less than a millisecond measures nothing; the next call covers this time too.
    if (elapsedMs <= 0)
        return true;
    // An unchanged group keeps the previous loss and avoids a division by zero. From group 100 to
    // 110 with 9 frames, the loss is 10 percent.
    if (group != from.group) {
        const float frames = static_cast<float>(c.frames - from.measuredFrames);
        _last.frameLoss = std::max(0.0f, 100.0f - frames / distance16(from.group, group) * 100.0f);
    }
    if (seq != from.sequence) {
        const float packets = static_cast<float>(c.packets - from.packets);
        // Repeated datagrams raise the packet count but not the distance, so the result can fall
        // below zero and is clamped.
        _last.packetLoss = std::max(0.0f, 100.0f - packets / distance16(from.sequence, seq) * 100.0f);
    }
    const std::uint32_t parity = c.parityShards - from.parityShards;
    const std::uint32_t data = c.dataShards - from.dataShards;
    // Falls back to 0.04 when the interval brought no parity or no data shards; 20 parity to 100
    // data shards give 0.2.
    redundancy = parity != 0 && data != 0 ? static_cast<float>(parity) / static_cast<float>(data) : 0.04f;
    // Bits per second: 125000 bytes in 500 ms give 2000000. The 32-bit cast keeps the difference
    // right when the byte count wraps.
    _last.bitrate = static_cast<float>(1000.0 / static_cast<double>(elapsedMs) *
                                       static_cast<std::uint32_t>(c.dataBytes - from.dataBytes) * 8.0);
    from.group = group;
    from.sequence = seq;
    from.time = now;
    from.parityShards = c.parityShards;
    from.dataShards = c.dataShards;
    from.dataBytes = c.dataBytes;
    from.packets = c.packets;
    // Kept apart from from.frames, so resetFrameCounters() does not disturb the frame loss.
    from.measuredFrames = c.frames;
    return true;
}

ReceiveStats::NetworkStats ReceiveStats::last() const
{
    std::lock_guard<std::mutex> guard(_readLock);
    return _last;
}

std::uint32_t ReceiveStats::totalFrames() const
{
    std::lock_guard<std::mutex> guard(_readLock);
    return _read().frames - _from.frames;
}

std::uint32_t ReceiveStats::failedFrames() const
{
    std::lock_guard<std::mutex> guard(_readLock);
    return _read().failedFrames - _from.failedFrames;
}

std::uint32_t ReceiveStats::keyFrames() const
{
    std::lock_guard<std::mutex> guard(_readLock);
    return _read().keyFrames - _from.keyFrames;
}

std::uint32_t ReceiveStats::incomingSize() const
{
    std::lock_guard<std::mutex> guard(_readLock);
    return _read().dataBytes - _from.dataBytes;
}

std::uint32_t ReceiveStats::decryptFails() const
{
    // No reference is subtracted, so _readLock is not needed.
    return _read().decryptFails;
}

std::uint32_t ReceiveStats::nackGroups() const
{
    const Counts c = _read();
    // The 16-bit cast carries the distance across the wrap: newest 3 with 65534 due gives 5. Half
    // the range or more means the newest group lies behind the one due.
    const auto ahead = static_cast<std::uint16_t>(c.newestGroup - c.nextGroup);
    if (ahead == 0 || ahead >= 32768)
        return 0;
    return std::min<std::uint32_t>(ahead, cMaxNackGroups);
}

void ReceiveStats::resetFrameCounters()
{
    std::lock_guard<std::mutex> guard(_readLock);
    // One copy serves all three references, so they belong to the same moment.
    const Counts c = _read();
    _from.frames = c.frames;
    _from.failedFrames = c.failedFrames;
    _from.keyFrames = c.keyFrames;
}

void ReceiveStats::resetIncomingSize()
{
    std::lock_guard<std::mutex> guard(_readLock);
    _from.dataBytes = _read().dataBytes;
}

std::uint32_t ReceiveStats::takeReceivedFrames()
{
    std::uint32_t count = 0;
    for (auto& flag : _groupSeen)
        if (flag.exchange(0))
            ++count;
    return count;
}

} // namespace Core::Video::RS
