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

constexpr std::int64_t cNsPerSecond = 1000000000;
constexpr std::int64_t cLagKeyRequestGapNs = 1000999;
// A key frame asked for at start-up or after a restart takes a round trip and an encode;
// asking again sooner only loads the host.
constexpr std::int64_t cWaitingKeyRequestGapNs = 500000000;
constexpr std::size_t cQueueReportEntries = 4096;

std::int64_t steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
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

Decoder::Decoder(Core::Net::Websocket::Client* client, QObject* parent)
    : QObject(parent),
      _loss(client, _groups),
      _clock(steadyNow),
      _tsMap(new QMap<int, frameTimestamp*>())
{
    reed_solomon_init();
    _queueDepths.reserve(cQueueReportEntries);
    _floodLogged.fill(cUnset);
}

Decoder::~Decoder()
{
    delete _tsMap;
}

bool Decoder::_flood(Flood kind, Now& now)
{
    std::int64_t& last = _floodLogged[static_cast<int>(kind)];
    if (last != cUnset && now() - last < cNsPerSecond)
        return false;
    last = now();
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
    Now now(_clock);
    const bool moved = _intake(data, length, now);
    _stats.publish(_groups.next(), _lastHeader.group);
    return moved;
}

bool Decoder::_intake(const void* data, unsigned length, Now& now)
{
    if (length < static_cast<unsigned>(cHeaderSize) || length > _packetSize) {
        if (_flood(Flood::Malformed, now))
            qCDebug(rsDecoder) << "Malformed video datagram:" << length << "bytes (expected" << cHeaderSize << ".."
                               << _packetSize << ") - dropping";
        return false;
    }

    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const Header h = Header::read(bytes);
    if (!h.valid()) {
        emit wrongPacket();
        return false;
    }
    _stats.countDatagram(h.sequence);

    if (!_keySet) {
        if (_flood(Flood::NoKey, now))
            qCDebug(rsDecoder) << "Key is empty, skip packet";
        return false;
    }

    if (!_started) {
        _started = true;
        // The stream may start at any group number; follow the first one that arrives.
        _groups.startAt(h.group);
        _stats.start(h.group);
    } else {
        if (olderThan(h.group, _groups.next()))
            return false;
        if (!_hopelessLag(h, now))
            _loss.onGroupChange(h, _lastHeader);
        if (olderThan(_lastHeader.group, h.group))
            _stats.countGroupShape(h.dataCount, h.total);
    }
    _lastHeader = h;
    _loss.note(h);
    _stats.noteGroup(h.group);

    const int s = _groups.slotOf(h.group);
    if (!_groups.claim(h, s) || _groups.ready(s))
        return false;
    bool replacing = false;
    if (!_groups.missing(s, h.index)) {
        if (_ring.shardIs(_groups.shard(s, h.index), h.group, h.index)) {
            if (_flood(Flood::Duplicate, now))
                qCWarning(rsDecoder) << "!_marks group:" << h.group << "index:" << h.index;
            return false;
        }
        // The ring has reused the slot of the copy we had; this one takes its place.
        replacing = true;
    }
    std::uint8_t* slot = _ring.current();
    _store(h, bytes, length, slot);
    _ring.advance();
    _groups.put(s, h, slot + cShardOffset, replacing);
    if (h.index < h.dataCount)
        _stats.countDataBytes(length);

    _completeOrRepair(h, s, now);
    if (_groups.ready(s))
        _detectKeyFrame(h.group, s, now);
    return _deliver(now);
}

// The one copy of the datagram, in the ring slot. A short one leaves no bytes of an older
// datagram in its shard, so a repair that uses it is exact. A data shard of the group due
// next is decrypted into its place in the frame being built before the copy: the cipher
// waits on the datagram's bytes anyway, and the copy then finds them in the cache. The
// frame's assembly decrypts only the others.
void Decoder::_store(const Header& h, const std::uint8_t* bytes, unsigned length, std::uint8_t* slot)
{
    const int plain = _plainBytes(h, length);
    if (plain > 0) {
        std::uint8_t* place = _plainPlace(h);
        _plainShards[h.index] = _cipher.decrypt(h.group, h.index, bytes + cHeaderSize, plain, place) == plain;
    } else if (_plainFrame.group == h.group && h.index < h.dataCount) {
        _plainShards[h.index] = false;
    }
    std::memcpy(slot, bytes, length);
    if (length < _packetSize)
        std::memset(slot + length, 0, _packetSize - length);
}

// The frame bytes of a data shard of the group due next in whole blocks, when they are in the
// datagram and its length is one the assembly takes; 0 otherwise.
int Decoder::_plainBytes(const Header& h, unsigned length) const
{
    if (h.index >= h.dataCount || h.group != _groups.next())
        return 0;
    if (h.index == h.dataCount - 1 ? h.length > _payloadSize : h.length != _payloadSize)
        return 0;
    const int bytes = (h.length + ShardCipher::cBlock - 1) / ShardCipher::cBlock * ShardCipher::cBlock;
    return cHeaderSize + bytes <= static_cast<int>(length) ? bytes : 0;
}

// Where the shard's frame bytes go in the frame being built, which is given to its group
// (and sized for it) on the group's first such shard.
std::uint8_t* Decoder::_plainPlace(const Header& h)
{
    QByteArray& frame = _queue.building();
    if (_plainFrame.group != h.group || _plainFrame.dataShards != h.dataCount || _plainFrame.payload != _payloadSize) {
        _plainFrame = {h.group, h.dataCount, _payloadSize};
        std::fill_n(_plainShards.begin(), h.dataCount, false);
        const int needed = 2 + h.dataCount * _payloadSize;
        if (frame.capacity() < needed)
            frame.reserve(std::max(needed, 2 * frame.capacity()));
        frame.resize(needed);
    }
    return reinterpret_cast<std::uint8_t*>(frame.data()) + 2 + h.index * _payloadSize;
}

bool Decoder::_hopelessLag(const Header& h, Now& now)
{
    if (!_loss.hopeless(h))
        return false;
    _groups.emptyAll();
    _groups.advance();
    // While waiting for a key frame ask again, but not on every datagram.
    if (!_queue.waitingForKey() || _loss.keyRequestDue(now(), cLagKeyRequestGapNs))
        _requestKeyFrame(now, true);
    return true;
}

void Decoder::_requestKeyFrame(Now& now, bool signalWrongPacket)
{
    _queue.waitForKey();
    qCInfo(rsDecoder) << "Request keyframe";
    if (signalWrongPacket)
        emit wrongPacket();
    _loss.requestKeyFrame(now());
}

// ---- Completion and repair ----------------------------------------------------------------

void Decoder::_completeOrRepair(const Header& h, int s, Now& now)
{
    const int k = h.dataCount;
    if (_groups.dataCount(s) >= k) {
        _groups.setReady(s, true);
        for (int j = 0; j < k; ++j) {
            if (!_ring.shardIs(_groups.shard(s, j), h.group, static_cast<std::uint16_t>(j))) {
                if (_flood(Flood::Missing, now))
                    qCWarning(rsDecoder) << "*** Some packets are missing, total expected:" << _groups.dataCount(s)
                                         << "current i:" << j;
                _groups.setReady(s, false);
                break;
            }
        }
        return;
    }
    if (_groups.parityCount(s) == 0)
        return;

    int placeholders = 0;
    // Repair is tried once, when exactly k shards are there.
    if (_groups.dataCount(s) + _groups.parityCount(s) == k && h.total <= cRsMaxShards) {
        placeholders = _takePlaceholders(h, s);
        if (_repair(h, s)) {
            _groups.setReady(s, true);
            for (int j = 0; j < k; ++j) {
                const std::uint8_t* shard = _groups.shard(s, j);
                const int len = shard ? Header::readLe16(shard) : 0;
                if (!_ring.shardIs(shard, h.group, static_cast<std::uint16_t>(j)) || len > _payloadSize ||
                    (len != _payloadSize && j != k - 1)) {
                    _groups.setReady(s, false);
                    qCDebug(rsDecoder) << "_try_reconstruct_frame true, but...";
                    _giveUp(h, s, placeholders, true);
                    break;
                }
            }
            return;
        }
    }
    _giveUp(h, s, placeholders, false);
}

void Decoder::_giveUp(const Header& h, int s, int placeholders, bool afterRepair)
{
    for (int j = 0; j < h.total; ++j)
        if (_groups.missing(s, j))
            _groups.setShard(s, j, nullptr);
    // The placeholders of this call are the newest ring slots: give them back.
    if (!afterRepair)
        _ring.rewind(static_cast<std::size_t>(placeholders));
    const int asked = _loss.onIncomplete(h, s);
    if (asked > 0 && afterRepair)
        qCDebug(rsDecoder) << "Nack help, Lost packets " << asked << "in frame: " << h.group;
}

int Decoder::_takePlaceholders(const Header& h, int s)
{
    int taken = 0;
    // Only missing data shards need a block to be rebuilt into, which the repair writes
    // whole; missing parity is not read.
    for (int j = 0; j < h.dataCount; ++j) {
        if (!_groups.missing(s, j))
            continue;
        std::uint8_t* shard = _groups.shard(s, j);
        if (!_ring.shardIs(shard, h.group, static_cast<std::uint16_t>(j))) {
            Header placeholder = h;
            placeholder.sequence = static_cast<std::uint16_t>(h.firstSequence() + j);
            placeholder.index = static_cast<std::uint16_t>(j);
            placeholder.writeBeforeShard(_ring.current());
            shard = _ring.current() + cShardOffset;
            _groups.setShard(s, j, shard);
            _ring.advance();
            ++taken;
        }
    }
    return taken;
}

bool Decoder::_repair(const Header& h, int s)
{
    const int k = h.dataCount;
    const int n = h.total;
    for (int j = 0; j < n; ++j) {
        if (_groups.missing(s, j)) {
            _repairShards[j] = j < k ? _groups.shard(s, j) : _blank.data();
        } else if (_ring.shardIs(_groups.shard(s, j), h.group, static_cast<std::uint16_t>(j))) {
            _repairShards[j] = _groups.shard(s, j);
        } else {
            // Overwritten by the ring since it arrived: this group cannot be rebuilt now.
            return false;
        }
    }
    reed_solomon_code* code = _code.get(k, n - k);
    if (!code)
        return false;
    return reed_solomon_reconstruct(code, _repairShards.data(), _groups.marks(s), n, _payloadSize + 2) == 0;
}

void Decoder::_detectKeyFrame(std::uint16_t group, int s, Now& now)
{
    const std::uint8_t* shard = _groups.shard(s, 0);
    if (!_ring.shardIs(shard, group, 0)) {
        // Groups without data shards come this way each time.
        if (_flood(Flood::NoFirstShard, now))
            qCCritical(rsDecoder) << "Memory pointer error. Key frame not detect";
    } else {
        std::uint8_t plain[ShardCipher::cBlock];
        if (_cipher.decrypt(group, 0, shard + 2, ShardCipher::cBlock, plain) != ShardCipher::cBlock) {
            qCCritical(rsDecoder) << "OpenSSL: Failed to decode";
            _stats.countDecryptFail();
        } else {
            const int nal = firstNalHeader(plain, ShardCipher::cBlock);
            if (nal >= 0 && _isKeyNal(static_cast<std::uint8_t>(nal))) {
                qCDebug(rsDecoder) << "Key frame incoming, group:" << group;
                _groups.jumpTo(group);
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
    record->points[0] = now();
    render->unlockLatency();
}

// ---- Delivery -----------------------------------------------------------------------------

bool Decoder::_deliver(Now& now)
{
    bool moved = false;
    for (int passes = 0; passes < _groups.count();) {
        const std::uint16_t g = _groups.next();
        if (_groups.readyFor(g)) {
            const int s = _groups.slotOf(g);
            _assembleFrame(g, s);
            _groups.empty(s);
            _groups.advance();
            _queueFrame(now);
            _stats.countFrame();
        } else {
            const int skip = _groups.skipCount(_svcType, passes);
            if (skip == 0)
                break;
            for (int i = 0; i < skip; ++i) {
                qCDebug(rsDecoder) << "skip " << _groups.next() << "frame";
                _groups.drop(_groups.next());
                _groups.advance();
            }
        }
        moved = true;
        ++passes;
    }
    return moved;
}

void Decoder::_assembleFrame(std::uint16_t g, int s)
{
    QByteArray& frame = _queue.building();
    const PlainFrame plain = _plainFrame;
    _plainFrame = PlainFrame();
    int k = -1;
    for (int j = 0; j < _groups.shardCount(s) && k < 0; ++j) {
        if (_groups.missing(s, j) || !_ring.holds(_groups.shard(s, j)))
            continue;
        const Header h = Header::read(_groups.shard(s, j) - cShardOffset);
        if (h.group != g) {
            qCDebug(rsDecoder) << "Packet from old group. frame" << h.group << "curr:" << g;
            continue;
        }
        k = h.dataCount;
    }
    if (k <= 0) {
        _queue.restartBuilding();
        return;
    }

    const int payload = _payloadSize;
    const int needed = 2 + k * payload;
    // The shards decrypted on arrival are in place as long as none before them was left out.
    const bool inPlace =
        plain.group == g && plain.dataShards == k && plain.payload == payload && frame.size() == needed;
    if (!inPlace) {
        if (frame.capacity() < needed)
            frame.reserve(std::max(needed, 2 * frame.capacity()));
        frame.resize(needed);
    }
    auto* bytes = reinterpret_cast<std::uint8_t*>(frame.data());
    Header::writeLe16(bytes, g);
    int at = 2;
    for (int i = 0; i < k; ++i) {
        const std::uint8_t* shard = _groups.shard(s, i);
        if (!_ring.shardIs(shard, g, static_cast<std::uint16_t>(i))) {
            qCCritical(rsDecoder) << "Memory pointer error";
            _queue.restartBuilding();
            return;
        }
        const int len = Header::readLe16(shard);
        const bool lastShard = i == k - 1;
        if (lastShard ? len > payload : len != payload)
            continue;
        // Only the blocks that hold frame bytes are decrypted.
        const int blocks =
            std::min(payload, (len + ShardCipher::cBlock - 1) / ShardCipher::cBlock * ShardCipher::cBlock);
        if (!(inPlace && _plainShards[i] && at == 2 + i * payload) &&
            _cipher.decrypt(g, static_cast<std::uint16_t>(i), shard + 2, blocks, bytes + at) < 0) {
            qCCritical(rsDecoder) << "OpenSSL: Failed to decode";
            _stats.countDecryptFail();
            _queue.restartBuilding();
            return;
        }
        at += std::min(blocks, len);
    }
    frame.resize(at);
}

void Decoder::_queueFrame(Now& now)
{
    const QByteArray& frame = _queue.building();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(frame.constData());
    const int nal = frame.size() > 2 ? firstNalHeader(bytes + 2, frame.size() - 2) : -1;
    const int codec = _codecType.load();
    FrameQueue::Kind kind = FrameQueue::Kind::Other;
    if (nal < 0 || (codec != 0 && codec != 1))
        kind = FrameQueue::Kind::Broken;
    else if (_isKeyNal(static_cast<std::uint8_t>(nal)))
        kind = FrameQueue::Kind::Key;

    const FrameQueue::Offered offered = _queue.offer(kind);
    switch (offered.outcome) {
    case FrameQueue::Outcome::Broken:
        if (_flood(Flood::BrokenFrame, now))
            qCCritical(rsDecoder) << "Frame decrypted error";
        break;
    case FrameQueue::Outcome::FirstKey:
    case FrameQueue::Outcome::Key:
        qCDebug(rsDecoder) << "--> Key frame arrived <-- ";
        if (offered.outcome == FrameQueue::Outcome::FirstKey)
            qCInfo(rsDecoder) << "-=> Seems first (after wait) key frame arrived <=- ";
        _stats.countKeyFrame();
        frameAvailable.notify_one();
        break;
    case FrameQueue::Outcome::Other:
        frameAvailable.notify_one();
        break;
    case FrameQueue::Outcome::BeforeKey:
        if (_loss.keyRequestDue(now(), cWaitingKeyRequestGapNs))
            _requestKeyFrame(now, false);
        break;
    }
    _reportQueue(offered.waiting, now);
}

void Decoder::_reportQueue(std::size_t waiting, Now& now)
{
    if (waiting > 5 && _queueDepths.size() < _queueDepths.capacity())
        _queueDepths.push_back(static_cast<int>(waiting));
    if (_lastQueueReport == cUnset) {
        _lastQueueReport = now();
        return;
    }
    if (now() - _lastQueueReport > cNsPerSecond - 1) {
        if (!_queueDepths.empty()) {
            qCWarning(rsDecoder) << "Frames buffer size is about threshold:" << _queueDepths;
            _queueDepths.clear();
        }
        _lastQueueReport = now();
    }
}

// ---- Frame queue and settings -------------------------------------------------------------

void Decoder::clear()
{
    _queue.clear();
    emit needKeyFrame();
}

void Decoder::setRender(IStreamRenderer* render)
{
    _render = render;
}

bool Decoder::setEncKey(const std::string& key)
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    _resetLocked();
    ShardCipher::Key bytes{};
    if (!ShardCipher::parseKey(key, bytes)) {
        // Decrypting with a guessed key would only feed the decoder noise.
        _cipher.clearKey();
        if (key.size() < 2 * ShardCipher::cKeyBytes)
            qCWarning(rsDecoder) << "Stream key refused: it has" << key.size() << "characters, at least"
                                 << 2 * ShardCipher::cKeyBytes << "hexadecimal digits are needed";
        else
            qCWarning(rsDecoder) << "Stream key refused: it is not hexadecimal";
        return false;
    }
    if (!_cipher.setKey(bytes.data())) {
        qCCritical(rsDecoder) << "OpenSSL: Failed to set the stream key";
        return false;
    }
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
    _plainFrame = PlainFrame();
    _groups.reset();
    _ring.clear();
    _loss.reset();
    _lastHeader = Header();
    _queueDepths.clear();
    _lastQueueReport = cUnset;
    _started = false;
    _keySet = false;
    _stats.reset();
    _queue.reset();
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
    _sizeRing();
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
    const int count = std::clamp(fps / 5, 1, cMaxGroupSlots);
    if (count != fps / 5)
        qCWarning(rsDecoder) << "Frame rate" << fps << "out of range, group slots clamped to" << count;
    // Groups map to other slots now; what the old ones hold cannot be found again.
    if (count != _groups.count())
        _groups.setCount(count);
    _maxFramerate = fps;
    _sizeRing();
}

void Decoder::setMaxBitrate(std::uint64_t bitsPerSecond)
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    // A lower rate keeps the ring: shrinking it would drop the groups in flight.
    _maxBitrate = std::max(_maxBitrate, bitsPerSecond);
    _sizeRing();
}

void Decoder::_sizeRing()
{
    const std::size_t size = DatagramRing::slotsFor(_maxBitrate, _maxFramerate, _payloadSize,
                                                    LossTracker::groupsAheadWhileWaiting(_groups.count()) + 1);
    if (size == _ring.size())
        return;
    // Growing keeps every shard where it is; slots given up take their shards with them.
    if (size < _ring.size())
        _groups.emptyAll();
    _ring.resize(size);
}

int Decoder::slotCount() const
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    return _groups.count();
}

void Decoder::setClock(Clock clock)
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    _clock = clock ? std::move(clock) : Clock(steadyNow);
}

void Decoder::updateStatRTT(unsigned ms)
{
    std::lock_guard<std::mutex> guard(_intakeLock);
    _loss.setRoundTrip(ms);
}

bool Decoder::measureNS()
{
    std::optional<float> value;
    if (!_stats.measure(_clock(), value))
        return false;
    if (value)
        emit redundancy(*value);
    return true;
}

} // namespace Core::Video::RS
