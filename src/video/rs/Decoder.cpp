#include "video/rs/Decoder.h"

#include "video/FrameTimestamp.h"
#include "video/IStreamRenderer.h"
#include "video/rs/ReedSolomon.h"

#include <QDebug>

#include <algorithm>
#include <chrono>
#include <cstring>

Q_LOGGING_CATEGORY(rsDecoder, "RS Decoder")

namespace Core::Video::RS {

namespace {

constexpr int cRsMaxShards = 256; // the erasure code's limit
constexpr double cMinLagBoundMs = 400.0 / 3.0;
constexpr std::int64_t cNsPerMs = 1000000;
constexpr std::int64_t cNsPerSecond = 1000000000;
constexpr std::int64_t cLagKeyRequestGapNs = 1000999;
// A key frame asked for at start-up or after a restart takes a round trip and an encode;
// asking again sooner only loads the host.
constexpr std::int64_t cWaitingKeyRequestGapNs = 500 * cNsPerMs;
constexpr std::size_t cQueueReportEntries = 4096;
constexpr std::size_t cInitialQueueCapacity = 64;

std::int64_t steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::uint16_t le16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

void putLe16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value & 0xff);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Empties a buffer but keeps its memory for the next frame when nobody else holds it.
void emptyKeepingCapacity(QByteArray& buffer)
{
    if (buffer.isDetached())
        buffer.resize(0);
    else
        buffer = QByteArray();
}

// The NAL header after an Annex-B start code of four or three bytes at the frame's start
// (after the group number); -1 when there is none.
int firstNalHeader(const std::uint8_t* bytes, int size)
{
    if (size >= 5 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 1)
        return bytes[4];
    if (size >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1)
        return bytes[3];
    return -1;
}

} // namespace

struct Decoder::Slots
{
    std::uint8_t marks[cMaxGroupSlots][cMaxShards];
    std::uint8_t* shards[cMaxGroupSlots][cMaxShards];
    std::uint16_t dataCount[cMaxGroupSlots];
    std::uint16_t parityCount[cMaxGroupSlots];
    // What the slot holds: its group (cNoGroup when empty) and that group's k and n (0
    // until a datagram of it arrived).
    std::int32_t group[cMaxGroupSlots];
    std::uint16_t k[cMaxGroupSlots];
    std::uint16_t n[cMaxGroupSlots];
    bool ready[cMaxGroupSlots];
    bool nackSent[cMaxGroupSlots];
    // Stands in for missing parity shards while a group is rebuilt; never written.
    std::uint8_t blank[cMaxPacketSize];
    std::uint8_t* repairShards[cRsMaxShards];
};

Decoder::Header Decoder::Header::read(const std::uint8_t* bytes)
{
    Header h;
    h.sequence = le16(bytes);
    h.group = le16(bytes + 2);
    h.index = le16(bytes + 4);
    h.dataCount = le16(bytes + 6);
    h.total = le16(bytes + 8);
    h.length = le16(bytes + 10);
    return h;
}

bool Decoder::olderThan(std::uint16_t value, std::uint16_t next)
{
    return (next > value && next - value < 32768) || (value > next && value - next > 32768);
}

bool Decoder::replacesNewest(std::uint16_t value, std::uint16_t newest)
{
    // A plain "greater" would let a value from just before the wrap replace one after it.
    return olderThan(newest, value);
}

Decoder::Decoder(Core::Net::Websocket::Client* client, QObject* parent)
    : QObject(parent),
      _packets(new std::uint8_t[static_cast<std::size_t>(cRingSlots) * cMaxPacketSize]()),
      _slotTables(new Slots()),
      _control(client),
      _clock(steadyNow),
      _tsMap(new QMap<int, frameTimestamp*>())
{
    reed_solomon_init();
    _lossList.reserve(static_cast<std::size_t>(cMaxGroupSlots) * cMaxShards);
    _bufferFramesList.reserve(cQueueReportEntries);
    _frames.resize(cInitialQueueCapacity);
    _floodLogged.fill(cUnset);
    std::memset(_slotTables->marks, 1, sizeof(_slotTables->marks));
    std::fill(std::begin(_slotTables->group), std::end(_slotTables->group), cNoGroup);
    _control.start();
}

Decoder::~Decoder()
{
    _control.stop();
    delete _tsMap;
}

// ---- Slot bookkeeping -------------------------------------------------------------------

bool Decoder::_inRing(const std::uint8_t* shard) const
{
    const std::uint8_t* base = _packets.get();
    if (!shard || shard < base + cShardOffset || shard >= base + static_cast<std::size_t>(cRingSlots) * cMaxPacketSize)
        return false;
    return static_cast<std::size_t>(shard - base - cShardOffset) % cMaxPacketSize == 0;
}

bool Decoder::_shardIs(const std::uint8_t* shard, std::uint16_t group, std::uint16_t index) const
{
    if (!_inRing(shard))
        return false;
    const std::uint8_t* header = shard - cShardOffset;
    return le16(header + 2) == group && le16(header + 4) == index;
}

bool Decoder::_readyFor(std::uint16_t group) const
{
    const int s = _slotOf(group);
    return _slotTables->group[s] == group && _slotTables->ready[s];
}

bool Decoder::_nackSentFor(std::uint16_t group) const
{
    const int s = _slotOf(group);
    return _slotTables->group[s] == group && _slotTables->nackSent[s];
}

void Decoder::_setNackSent(std::uint16_t group)
{
    Slots& t = *_slotTables;
    const int s = _slotOf(group);
    if (t.group[s] != group) {
        // A group in flight keeps its slot; anything older is of no use any more.
        if (t.group[s] != cNoGroup && !olderThan(static_cast<std::uint16_t>(t.group[s]), _nextGroup))
            return;
        _emptySlot(s);
        t.group[s] = group;
    }
    t.nackSent[s] = true;
}

void Decoder::_emptySlot(int s)
{
    Slots& t = *_slotTables;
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

void Decoder::_emptyAllSlots()
{
    for (int s = 0; s < cMaxGroupSlots; ++s)
        _emptySlot(s);
}

bool Decoder::_claimSlot(const Header& h, int s)
{
    Slots& t = *_slotTables;
    if (t.group[s] == h.group) {
        if (t.n[s] == 0) {
            t.k[s] = h.dataCount;
            t.n[s] = h.total;
        }
        // Shards that disagree on the group's shape would index past what it holds.
        return t.k[s] == h.dataCount && t.n[s] == h.total;
    }
    if (t.group[s] != cNoGroup) {
        const auto holder = static_cast<std::uint16_t>(t.group[s]);
        // Group numbers wrap at 65536, which the slot count need not divide, so two groups
        // in flight may meet in one slot: the older one, due first, keeps it.
        if (!olderThan(holder, _nextGroup) && olderThan(holder, h.group))
            return false;
        _emptySlot(s);
    }
    t.group[s] = h.group;
    t.k[s] = h.dataCount;
    t.n[s] = h.total;
    return true;
}

bool Decoder::_flood(Flood kind, std::int64_t now)
{
    std::int64_t& last = _floodLogged[static_cast<int>(kind)];
    if (last != cUnset && now - last < cNsPerSecond)
        return false;
    last = now;
    return true;
}

bool Decoder::_isKeyNal(std::uint8_t header) const
{
    return _codecType.load() == 1 ? (header & 0x7E) == 0x40 : (header & 0x1F) == 7;
}

// ---- Intake -----------------------------------------------------------------------------

bool Decoder::decodePacket(const void* data, unsigned length)
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    const std::int64_t now = _clock();
    if (length < static_cast<unsigned>(cHeaderSize) || length > _packetSize) {
        if (_flood(Flood::Malformed, now))
            qCDebug(rsDecoder) << "Malformed video datagram:" << length << "bytes (expected" << cHeaderSize << ".."
                               << _packetSize << ") - dropping";
        return false;
    }

    // The one copy of the datagram. A short one leaves no bytes of an older datagram in
    // its shard, so a repair that uses it is exact.
    std::uint8_t* slot = _ring(_writeIndex);
    std::memcpy(slot, data, length);
    if (length < _packetSize)
        std::memset(slot + length, 0, _packetSize - length);
    const Header h = Header::read(slot);
    if (!h.valid()) {
        emit wrongPacket();
        return false;
    }

    ++_packetCount;
    if (!_seqSeen || replacesNewest(h.sequence, _newestSeq))
        _newestSeq = h.sequence;
    _seqSeen = true;

    if (!_keySet) {
        if (_flood(Flood::NoKey, now))
            qCDebug(rsDecoder) << "Key is empty, skip packet";
        return false;
    }

    if (!_started) {
        _started = true;
        // The stream may start at any group number; follow the first one that arrives.
        _nextGroup = h.group;
        _newestGroup = h.group;
    } else {
        if (olderThan(h.group, _nextGroup))
            return false;
        if (replacesNewest(h.group, _newestGroup))
            _newestGroup = h.group;
        if (!_hopelessLag(h, now))
            _lossListOnGroupChange(h);
        if (olderThan(_lastHeader.group, h.group) && h.total - h.dataCount > 1) {
            _paritySum += static_cast<float>(h.total - h.dataCount);
            _dataSum += h.dataCount;
        }
    }
    _lastHeader = h;
    _groupSeen[h.group % cSeenFlags].store(1);

    Slots& t = *_slotTables;
    const int s = _slotOf(h.group);
    if (!_claimSlot(h, s) || t.ready[s])
        return false;
    bool replacing = false;
    if (t.marks[s][h.index] == 0) {
        if (_shardIs(t.shards[s][h.index], h.group, h.index)) {
            if (_flood(Flood::Duplicate, now))
                qCWarning(rsDecoder) << "!_marks group:" << h.group << "index:" << h.index;
            return false;
        }
        // The ring has reused the slot of the copy we had; this one takes its place.
        replacing = true;
    }

    _writeIndex = static_cast<std::uint16_t>((_writeIndex + 1) % cRingSlots);
    t.marks[s][h.index] = 0;
    t.shards[s][h.index] = slot + cShardOffset;
    t.ready[s] = false;
    if (h.index < h.dataCount) {
        _incomingBytes += length;
        if (!replacing)
            ++t.dataCount[s];
    } else if (!replacing) {
        ++t.parityCount[s];
    }

    _completeOrRepair(h, s, now);
    if (t.ready[s])
        _detectKeyFrame(h.group, s, now);
    return _deliver(now);
}

// ---- Completion and repair ----------------------------------------------------------------

void Decoder::_completeOrRepair(const Header& h, int s, std::int64_t now)
{
    Slots& t = *_slotTables;
    const int k = h.dataCount;
    if (t.dataCount[s] >= k) {
        t.ready[s] = true;
        for (int j = 0; j < k; ++j) {
            if (!_shardIs(t.shards[s][j], h.group, static_cast<std::uint16_t>(j))) {
                if (_flood(Flood::Missing, now))
                    qCWarning(rsDecoder) << "*** Some packets are missing, total expected:" << t.dataCount[s]
                                         << "current i:" << j;
                t.ready[s] = false;
                break;
            }
        }
        return;
    }
    if (t.parityCount[s] == 0)
        return;

    int placeholders = 0;
    // Repair is tried once, when exactly k shards are there.
    if (t.dataCount[s] + t.parityCount[s] == k && h.total <= cRsMaxShards) {
        placeholders = _takePlaceholders(h, s);
        if (_repair(h, s)) {
            t.ready[s] = true;
            for (int j = 0; j < k; ++j) {
                const std::uint8_t* shard = t.shards[s][j];
                const int len = shard ? le16(shard) : 0;
                if (!_shardIs(shard, h.group, static_cast<std::uint16_t>(j)) || len > _payloadSize ||
                    (len != _payloadSize && j != k - 1)) {
                    t.ready[s] = false;
                    qCDebug(rsDecoder) << "_try_reconstruct_frame true, but...";
                    _lossListIncomplete(h, s, placeholders, true);
                    break;
                }
            }
            return;
        }
    }
    _lossListIncomplete(h, s, placeholders, false);
}

int Decoder::_takePlaceholders(const Header& h, int s)
{
    Slots& t = *_slotTables;
    const std::size_t shardBytes = static_cast<std::size_t>(_payloadSize) + 2;
    int taken = 0;
    // Only missing data shards need a block to be rebuilt into; missing parity is not read.
    for (int j = 0; j < h.dataCount; ++j) {
        if (!t.marks[s][j])
            continue;
        std::uint8_t* shard = t.shards[s][j];
        if (!_shardIs(shard, h.group, static_cast<std::uint16_t>(j))) {
            std::uint8_t* header = _ring(_writeIndex);
            putLe16(header, static_cast<std::uint16_t>(h.sequence - h.index + j));
            putLe16(header + 2, h.group);
            putLe16(header + 4, static_cast<std::uint16_t>(j));
            putLe16(header + 6, h.dataCount);
            putLe16(header + 8, h.total);
            shard = header + cShardOffset;
            t.shards[s][j] = shard;
            _writeIndex = static_cast<std::uint16_t>((_writeIndex + 1) % cRingSlots);
            ++taken;
        }
        std::memset(shard, 0, shardBytes);
    }
    return taken;
}

bool Decoder::_repair(const Header& h, int s)
{
    Slots& t = *_slotTables;
    const int k = h.dataCount;
    const int n = h.total;
    for (int j = 0; j < n; ++j) {
        if (t.marks[s][j]) {
            t.repairShards[j] = j < k ? t.shards[s][j] : t.blank;
        } else if (_shardIs(t.shards[s][j], h.group, static_cast<std::uint16_t>(j))) {
            t.repairShards[j] = t.shards[s][j];
        } else {
            // Overwritten by the ring since it arrived: this group cannot be rebuilt now.
            return false;
        }
    }
    reed_solomon_code* code = _code.get(k, n - k);
    if (!code)
        return false;
    return reed_solomon_reconstruct(code, t.repairShards, t.marks[s], n, _payloadSize + 2) == 0;
}

void Decoder::_detectKeyFrame(std::uint16_t group, int s, std::int64_t now)
{
    Slots& t = *_slotTables;
    const std::uint8_t* shard = t.shards[s][0];
    if (!_shardIs(shard, group, 0)) {
        qCCritical(rsDecoder) << "Memory pointer error. Key frame not detect";
    } else {
        std::uint8_t plain[ShardCipher::cBlock];
        if (_cipher.decrypt(group, 0, shard + 2, ShardCipher::cBlock, plain) != ShardCipher::cBlock) {
            qCCritical(rsDecoder) << "OpenSSL: Failed to decode";
            ++_decryptFails;
        } else {
            const int nal = firstNalHeader(plain, ShardCipher::cBlock);
            if (nal >= 0 && _isKeyNal(static_cast<std::uint8_t>(nal))) {
                qCDebug(rsDecoder) << "Key frame incoming, group:" << group;
                // Later groups may already be complete and follow the key frame.
                for (int other = 0; other < cMaxGroupSlots; ++other)
                    if (t.group[other] != cNoGroup && olderThan(static_cast<std::uint16_t>(t.group[other]), group))
                        _emptySlot(other);
                _nextGroup = group;
            }
        }
    }

    IStreamRenderer* render = _render.load();
    if (!render)
        return;
    render->lockLatency();
    frameTimestamp*& record = (*_tsMap)[group];
    // A record of an earlier pass of this number may still be shown: reuse it, never free it.
    if (record)
        *record = frameTimestamp();
    else
        record = new frameTimestamp();
    record->points[0] = now;
    render->unlockLatency();
}

// ---- Loss recovery ------------------------------------------------------------------------

bool Decoder::_hopelessLag(const Header& h, std::int64_t now)
{
    const auto lag = static_cast<std::uint16_t>(h.group - _nextGroup);
    const double bound = std::max(cMinLagBoundMs, 1.25 * _rtt);
    // Thresholds count groups at 60 per second, whatever the frame rate.
    if (lag < _slots && lag * 1000.0 / 60.0 <= bound)
        return false;
    _emptyAllSlots();
    ++_nextGroup;
    // While waiting for a key frame ask again, but not on every datagram.
    if (!_waitKeyFrame.load() || _lastKeyRequest == cUnset || now - _lastKeyRequest > cLagKeyRequestGapNs)
        _requestKeyFrame(now, true);
    return true;
}

void Decoder::_requestKeyFrame(std::int64_t now, bool signalWrongPacket)
{
    _waitKeyFrame = true;
    _lastKeyRequest = now;
    qCInfo(rsDecoder) << "Request keyframe";
    if (signalWrongPacket)
        emit wrongPacket();
    _control.requestKeyFrame();
}

void Decoder::_lossListOnGroupChange(const Header& h)
{
    const Header& p = _lastHeader;
    const double window = 0.75 * _slots * 1000.0 / 60.0;
    if (p.group == h.group || h.group == _nextGroup || p.index + 1 == p.total || !(_rtt < window))
        return;
    Slots& t = *_slotTables;
    _lossList.clear();
    if (!_nackSentFor(p.group) && (p.group == _nextGroup || olderThan(_nextGroup, p.group))) {
        // The previous group lost its tail: ask for what it still lacks.
        const int s = _slotOf(p.group);
        if (t.group[s] != p.group || t.ready[s])
            return;
        _nackBase = static_cast<std::uint16_t>(p.sequence - p.index);
        for (int j = 0; j < p.total; ++j)
            if (t.marks[s][j])
                _lossList.push_back(static_cast<std::uint16_t>(_nackBase + j));
        if (_control.requestMissingPackets(_lossList))
            _setNackSent(p.group);
    } else if (olderThan(p.group, _nextGroup) && !_nackSentFor(_nextGroup)) {
        // Whole groups were lost between the previous group and this one.
        _nackBase = static_cast<std::uint16_t>(p.sequence - p.index + p.total);
        _nackEnd = static_cast<std::uint16_t>(h.sequence - h.index);
        const auto span = static_cast<std::uint16_t>(_nackEnd - _nackBase);
        const int between = std::min<int>(static_cast<std::uint16_t>(h.group - p.group) - 1, cMaxGroupSlots);
        // Numbers that do not fit the groups in between are not a loss but a break.
        if (span == 0 || between <= 0 || span > between * cMaxShards)
            return;
        for (std::uint16_t seq = _nackBase; seq != _nackEnd; ++seq)
            _lossList.push_back(seq);
        if (_control.requestMissingPackets(_lossList))
            for (std::uint16_t g = _nextGroup; g != h.group; ++g)
                _setNackSent(g);
    }
}

void Decoder::_lossListIncomplete(const Header& h, int s, int placeholders, bool afterRepair)
{
    const double window = 0.75 * _slots * 1000.0 / 60.0;
    if (!(_rtt < window))
        return;
    Slots& t = *_slotTables;
    _lossList.clear();
    _nackBase = static_cast<std::uint16_t>(h.sequence - h.index);
    const bool last = h.index + 1 == h.total;
    for (int j = 0; j < h.total; ++j) {
        if (!t.marks[s][j])
            continue;
        t.shards[s][j] = nullptr;
        if (last)
            _lossList.push_back(static_cast<std::uint16_t>(_nackBase + j));
    }
    // The placeholders of this call are the newest ring slots: give them back.
    if (!afterRepair)
        _writeIndex = static_cast<std::uint16_t>((_writeIndex + cRingSlots - placeholders) % cRingSlots);
    if (_lossList.empty() || _nackSentFor(h.group) || !_control.requestMissingPackets(_lossList))
        return;
    _setNackSent(h.group);
    if (afterRepair)
        qCDebug(rsDecoder) << "Nack help, Lost packets " << _lossList.size() << "in frame: " << h.group;
}

// ---- Delivery -----------------------------------------------------------------------------

int Decoder::_skipCount(std::uint16_t g, int passes) const
{
    auto complete = [&](int ahead) { return _readyFor(static_cast<std::uint16_t>(g + ahead)); };
    switch (_svcType) {
    case 3:
        switch (g % 4) {
        case 3:
            return complete(1) ? 1 : 0;
        case 2:
            return complete(2) && passes < _slots - 1 ? 2 : 0;
        case 1:
            if (complete(1))
                return 1;
            return complete(3) && passes < _slots - 2 ? 3 : 0;
        default:
            return 0;
        }
    case 2:
        return g % 2 == 1 && complete(1) ? 1 : 0;
    default:
        return 0;
    }
}

bool Decoder::_deliver(std::int64_t now)
{
    bool moved = false;
    for (int passes = 0; passes < _slots;) {
        const std::uint16_t g = _nextGroup;
        const int s = _slotOf(g);
        if (_readyFor(g)) {
            _assembleFrame(g, s);
            _emptySlot(s);
            ++_nextGroup;
            _appendCurrentFrame(now);
            ++_totalFrames;
            ++_intervalFrames;
            _reportQueue(now);
        } else {
            const int skip = _skipCount(g, passes);
            if (skip == 0)
                break;
            for (int i = 0; i < skip; ++i) {
                qCDebug(rsDecoder) << "skip " << _nextGroup << "frame";
                const int skipped = _slotOf(_nextGroup);
                if (_slotTables->group[skipped] == _nextGroup)
                    _emptySlot(skipped);
                ++_nextGroup;
            }
        }
        moved = true;
        ++passes;
    }
    return moved;
}

void Decoder::_assembleFrame(std::uint16_t g, int s)
{
    Slots& t = *_slotTables;
    emptyKeepingCapacity(_frame);
    int k = -1;
    for (int j = 0; j < t.n[s] && k < 0; ++j) {
        if (t.marks[s][j] || !_inRing(t.shards[s][j]))
            continue;
        const Header h = Header::read(t.shards[s][j] - cShardOffset);
        if (h.group != g) {
            qCDebug(rsDecoder) << "Packet from old group. frame" << h.group << "curr:" << g;
            continue;
        }
        k = h.dataCount;
    }
    if (k <= 0)
        return;

    const int payload = _payloadSize;
    const int needed = 2 + k * payload;
    if (_frame.capacity() < needed)
        _frame.reserve(std::max(needed, 2 * _frame.capacity()));
    _frame.resize(2);
    putLe16(reinterpret_cast<std::uint8_t*>(_frame.data()), g);
    for (int i = 0; i < k; ++i) {
        const std::uint8_t* shard = t.shards[s][i];
        if (!_shardIs(shard, g, static_cast<std::uint16_t>(i))) {
            qCCritical(rsDecoder) << "Memory pointer error";
            emptyKeepingCapacity(_frame);
            return;
        }
        const int len = le16(shard);
        const bool lastShard = i == k - 1;
        if (lastShard ? len > payload : len != payload)
            continue;
        // Only the blocks that hold frame bytes are decrypted.
        const int bytes =
            std::min(payload, (len + ShardCipher::cBlock - 1) / ShardCipher::cBlock * ShardCipher::cBlock);
        const int at = _frame.size();
        _frame.resize(at + bytes);
        const int decrypted = _cipher.decrypt(g, static_cast<std::uint16_t>(i), shard + 2, bytes,
                                              reinterpret_cast<std::uint8_t*>(_frame.data()) + at);
        if (decrypted < 0) {
            qCCritical(rsDecoder) << "OpenSSL: Failed to decode";
            ++_decryptFails;
            emptyKeepingCapacity(_frame);
            return;
        }
        _frame.resize(at + std::min(decrypted, len));
    }
}

void Decoder::_appendCurrentFrame(std::int64_t now)
{
    bool askForKeyFrame = false;
    {
        std::lock_guard<std::mutex> guard(_queueLock);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(_frame.constData());
        const int nal = _frame.size() > 2 ? firstNalHeader(bytes + 2, _frame.size() - 2) : -1;
        const int codec = _codecType.load();
        bool queue = false;
        if (nal < 0 || (codec != 0 && codec != 1)) {
            qCCritical(rsDecoder) << "Frame decrypted error";
        } else if (_isKeyNal(static_cast<std::uint8_t>(nal))) {
            qCDebug(rsDecoder) << "--> Key frame arrived <-- ";
            if (_waitKeyFrame.load())
                qCInfo(rsDecoder) << "-=> Seems first (after wait) key frame arrived <=- ";
            _waitKeyFrame = false;
            ++_keyFrames;
            queue = true;
        } else if (_waitKeyFrame.load()) {
            askForKeyFrame = true;
        } else {
            queue = true;
        }

        if (queue) {
            if (_framesCount == _frames.size()) {
                // Rare: the decoder fell far behind. Unwrap the ring into a larger one.
                std::vector<QByteArray> larger(_frames.size() * 2);
                for (std::size_t i = 0; i < _framesCount; ++i)
                    larger[i].swap(_frames[(_framesHead + i) % _frames.size()]);
                _frames.swap(larger);
                _framesHead = 0;
            }
            // The slot's old buffer becomes the next frame's.
            _frames[(_framesHead + _framesCount) % _frames.size()].swap(_frame);
            ++_framesCount;
            frameAvailable.notify_one();
        }
        emptyKeepingCapacity(_frame);
    }
    if (askForKeyFrame && (_lastKeyRequest == cUnset || now - _lastKeyRequest > cWaitingKeyRequestGapNs))
        _requestKeyFrame(now, false);
}

void Decoder::_reportQueue(std::int64_t now)
{
    const std::size_t waiting = [this] {
        std::lock_guard<std::mutex> guard(_queueLock);
        return _framesCount;
    }();
    if (waiting > 5 && _bufferFramesList.size() < _bufferFramesList.capacity())
        _bufferFramesList.push_back(static_cast<int>(waiting));
    if (_lastBufferReported == cUnset) {
        _lastBufferReported = now;
        return;
    }
    if (now - _lastBufferReported > 999999999) {
        if (!_bufferFramesList.empty()) {
            qCWarning(rsDecoder) << "Frames buffer size is about threshold:" << _bufferFramesList;
            _bufferFramesList.clear();
        }
        _lastBufferReported = now;
    }
}

// ---- Frame queue --------------------------------------------------------------------------

int Decoder::hasFrames() const
{
    std::lock_guard<std::mutex> guard(_queueLock);
    return static_cast<int>(_framesCount);
}

const QByteArray& Decoder::nextFrame()
{
    std::lock_guard<std::mutex> guard(_queueLock);
    if (_framesCount == 0) {
        emptyKeepingCapacity(_current);
        return _current;
    }
    const std::size_t taken = _framesHead;
    _current.swap(_frames[taken]);
    _framesHead = (_framesHead + 1) % _frames.size();
    --_framesCount;
    // The buffer handed out last time goes where the next queued frame swaps its own in,
    // so it is reused at once rather than a ring's length later.
    _frames[taken].swap(_frames[(_framesHead + _framesCount) % _frames.size()]);
    return _current;
}

void Decoder::clear()
{
    {
        std::lock_guard<std::mutex> guard(_queueLock);
        _framesHead = 0;
        _framesCount = 0;
        _waitKeyFrame = true;
    }
    emit needKeyFrame();
}

void Decoder::setRender(IStreamRenderer* render)
{
    _render = render;
}

// ---- Settings -----------------------------------------------------------------------------

bool Decoder::setEncKey(const std::string& key)
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    _resetLocked();
    ShardCipher::Key bytes{};
    const bool wellFormed = ShardCipher::parseKey(key, bytes);
    _keyText.clear();
    if (!wellFormed) {
        // Decrypting with a guessed key would only feed the decoder noise.
        _cipher.clearKey();
        qCWarning(rsDecoder) << "Stream key refused: expected 32 hexadecimal digits, got" << key.size() << "characters";
        return false;
    }
    if (!_cipher.setKey(bytes.data())) {
        qCCritical(rsDecoder) << "OpenSSL: Failed to set the stream key";
        return false;
    }
    _keyText = key;
    _keySet = true;
    return true;
}

void Decoder::reset()
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    _resetLocked();
}

void Decoder::_resetLocked()
{
    Slots& t = *_slotTables;
    std::memset(t.marks, 1, sizeof(t.marks));
    std::memset(t.shards, 0, sizeof(t.shards));
    std::fill(std::begin(t.dataCount), std::end(t.dataCount), 0);
    std::fill(std::begin(t.parityCount), std::end(t.parityCount), 0);
    std::fill(std::begin(t.group), std::end(t.group), cNoGroup);
    std::fill(std::begin(t.k), std::end(t.k), 0);
    std::fill(std::begin(t.n), std::end(t.n), 0);
    std::fill(std::begin(t.ready), std::end(t.ready), false);
    std::fill(std::begin(t.nackSent), std::end(t.nackSent), false);
    std::memset(_packets.get(), 0, static_cast<std::size_t>(cRingSlots) * cMaxPacketSize);
    _writeIndex = 0;
    _nextGroup = 0;
    _newestGroup = 0;
    _newestSeq = 0;
    _seqSeen = false;
    _lastHeader = Header();
    for (auto& flag : _groupSeen)
        flag.store(0);
    _lastKeyRequest = cUnset;
    _nackBase = 0;
    _nackEnd = 0;
    _totalFrames = 0;
    _failedFrames = 0;
    _keyFrames = 0;
    _decryptFails = 0;
    _incomingBytes = 0;
    _packetCount = 0;
    _intervalFrames = 0;
    _paritySum = 0.0f;
    _dataSum = 0;
    _prevGroup = 0;
    _prevSeq = 0;
    _lastMeasure = cUnset;
    _stats = NetworkStats();
    _bufferFramesList.clear();
    _lastBufferReported = cUnset;
    _rtt = 0;
    _started = false;
    _keySet = false;
    std::lock_guard<std::mutex> guard(_queueLock);
    _waitKeyFrame = true;
    _framesHead = 0;
    _framesCount = 0;
    emptyKeepingCapacity(_frame);
}

bool Decoder::packetSizeAcceptable(std::uint16_t size)
{
    // Shards are decrypted as whole cipher blocks, so the payload must be made of them.
    return size == 0 ||
           (size >= cMinPacketSize && size <= cMaxPacketSize && (size - cHeaderSize) % ShardCipher::cBlock == 0);
}

bool Decoder::setPacketSize(std::uint16_t size)
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    const bool acceptable = packetSizeAcceptable(size);
    if (!acceptable)
        qCWarning(rsDecoder) << "Invalid RS packet size:" << size << "bytes (expected" << cMinPacketSize << ".."
                             << cMaxPacketSize << ")";
    _packetSize = acceptable && size != 0 ? size : cMaxPacketSize;
    _payloadSize = static_cast<std::uint16_t>(_packetSize - cHeaderSize);
    return acceptable;
}

std::uint16_t Decoder::packetSize() const
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    return _packetSize;
}

std::uint16_t Decoder::payloadSize() const
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    return _payloadSize;
}

void Decoder::setSvcType(int type)
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    _svcType = type;
}

void Decoder::setCodecType(int type)
{
    _codecType = type;
}

void Decoder::setMaxFramerate(int fps)
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    _maxFramerate = fps;
    const int count = std::clamp(fps / 5, 1, cMaxGroupSlots);
    if (count != fps / 5)
        qCWarning(rsDecoder) << "Frame rate" << fps << "out of range, group slots clamped to" << count;
    if (count == _slots)
        return;
    // Groups map to other slots now; what the old ones hold cannot be found again.
    _emptyAllSlots();
    _slots = count;
}

int Decoder::slotCount() const
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    return _slots;
}

void Decoder::setClock(Clock clock)
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    _clock = clock ? std::move(clock) : Clock(steadyNow);
}

// ---- Statistics ---------------------------------------------------------------------------

void Decoder::updateStatRTT(unsigned ms)
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    _rtt = ms;
}

std::uint32_t Decoder::totalFrames() const
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    return _totalFrames;
}

std::uint32_t Decoder::failedFrames() const
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    return _failedFrames;
}

std::uint32_t Decoder::keyFrames() const
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    return _keyFrames;
}

std::uint32_t Decoder::incomingSize() const
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    return _incomingBytes;
}

std::uint32_t Decoder::decryptFails() const
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    return _decryptFails;
}

std::uint32_t Decoder::framesBufferSize() const
{
    std::lock_guard<std::mutex> guard(_queueLock);
    return static_cast<std::uint32_t>(_framesCount);
}

std::uint32_t Decoder::nacBufferSize() const
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    const auto ahead = static_cast<std::uint16_t>(_newestGroup - _nextGroup);
    if (ahead == 0 || ahead >= 32768)
        return 0;
    return std::min<std::uint32_t>(ahead, cMaxGroupSlots);
}

void Decoder::resetFrameCounters()
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    _totalFrames = 0;
    _failedFrames = 0;
    _keyFrames = 0;
}

void Decoder::resetIncomingSize()
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    _incomingBytes = 0;
}

bool Decoder::measureNS()
{
    float redundancyValue = 0.0f;
    {
        std::lock_guard<std::mutex> guard(_intakeLock);
        if (!_started)
            return false;
        const std::int64_t now = _clock();
        const std::uint32_t group = _lastHeader.group;
        const std::uint32_t seq = static_cast<std::uint16_t>(_newestSeq - 1);
        if (_lastMeasure == cUnset) {
            _prevGroup = group;
            _prevSeq = seq;
            _lastMeasure = now;
            _incomingBytes = 0;
            _packetCount = 0;
            _dataSum = 0;
            _intervalFrames = 0;
            return true;
        }
        const std::int64_t elapsedMs = (now - _lastMeasure) / cNsPerMs;
        // Less than a millisecond measures nothing; the next call covers this time too.
        if (elapsedMs <= 0)
            return true;
        if (group != _prevGroup) {
            const std::uint32_t d = group - _prevGroup + (group < _prevGroup ? 65536 : 0);
            _stats.frameLoss = std::max(0.0f, 100.0f - static_cast<float>(_intervalFrames) / d * 100.0f);
        }
        if (seq != _prevSeq) {
            const std::uint32_t d = seq - _prevSeq + (seq < _prevSeq ? 65536 : 0);
            _stats.packetLoss = std::max(0.0f, 100.0f - static_cast<float>(_packetCount) / d * 100.0f);
        }
        redundancyValue = _paritySum != 0.0f && _dataSum != 0 ? _paritySum / static_cast<float>(_dataSum) : 0.04f;
        _stats.bitrate = static_cast<float>(1000.0 / static_cast<double>(elapsedMs) * _incomingBytes * 8.0);
        _prevGroup = group;
        _prevSeq = seq;
        _lastMeasure = now;
        _paritySum = 0.0f;
        _dataSum = 0;
        _incomingBytes = 0;
        _packetCount = 0;
        _intervalFrames = 0;
    }
    emit redundancy(redundancyValue);
    return true;
}

Decoder::NetworkStats Decoder::NS_Stats() const
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    return _stats;
}

std::uint32_t Decoder::calcReceivedFrames()
{
    std::uint32_t count = 0;
    for (auto& flag : _groupSeen)
        if (flag.exchange(0))
            ++count;
    return count;
}

} // namespace Core::Video::RS
