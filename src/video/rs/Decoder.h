#pragma once

#include "net/IReceiverStats.h"
#include "video/IDecoder.h"
#include "video/rs/CodeCache.h"
#include "video/rs/RSControl.h"
#include "video/rs/ShardCipher.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(rsDecoder)

namespace Core::Net::Websocket {
class Client;
}

namespace Core::Video::RS {

// The video FEC receiver: keeps the shards of the frame groups in flight, repairs groups
// from their parity, decrypts and checks whole frames and queues them for the decode
// thread. It asks the stream host for lost packets and key frames and keeps the receive
// statistics. Intake runs on the video receive thread; the queue is read by the decode
// thread; statistics and settings come from other threads.
class Decoder : public QObject, public Core::Video::IDecoder, public Core::Net::IReceiverStats
{
    Q_OBJECT
public:
    // Steady-clock nanoseconds.
    using Clock = std::function<std::int64_t()>;

    using NetworkStats = Core::Net::IReceiverStats::NetworkStats;

    // One datagram's header: six little-endian 16-bit fields.
    struct Header
    {
        std::uint16_t sequence = 0;
        std::uint16_t group = 0;
        std::uint16_t index = 0;
        std::uint16_t dataCount = 0; // k
        std::uint16_t total = 0;     // n
        std::uint16_t length = 0;    // frame bytes in a data shard

        static Header read(const std::uint8_t* bytes);
        bool valid() const { return total >= 1 && total <= cMaxShards && dataCount <= total && index < total; }
    };

    static constexpr int cHeaderSize = 12;
    static constexpr int cShardOffset = 10; // the shard (length field + payload) starts here
    static constexpr int cRingSlots = 1024;
    static constexpr int cMaxShards = 1024;
    static constexpr int cMaxGroupSlots = 24;
    static constexpr int cSeenFlags = 128;
    static constexpr std::uint16_t cMaxPacketSize = 1420;
    static constexpr std::uint16_t cMinPacketSize = 13;
    static constexpr std::int64_t cUnset = std::numeric_limits<std::int64_t>::max();

    // Wrap-aware 16-bit comparisons of group and sequence numbers.
    static bool olderThan(std::uint16_t value, std::uint16_t next);
    static bool replacesNewest(std::uint16_t value, std::uint16_t newest);

    Decoder(Core::Net::Websocket::Client* client, QObject* parent = nullptr);
    ~Decoder() override;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Core::Video::IDecoder
    bool decodePacket(const void* data, unsigned length) override;
    bool isPlaying() const override { return true; }
    int hasFrames() const override;
    const QByteArray& nextFrame() override;
    void clear() override;
    QMap<int, frameTimestamp*>* getTsMap() const override { return _tsMap; }
    void setRender(IStreamRenderer* render) override;
    int codecType() const override { return _codecType.load(); }

    // Exactly 32 hexadecimal digits; anything else leaves the receiver reset and without a
    // key, and gives false. A new key always restarts the receive state.
    bool setEncKey(const std::string& key);
    void reset();
    // 0 restores the default; otherwise 13 .. 1420 with a payload of whole cipher blocks.
    bool setPacketSize(std::uint16_t size);
    static bool packetSizeAcceptable(std::uint16_t size);
    std::uint16_t packetSize() const;
    std::uint16_t payloadSize() const;
    void setSvcType(int type);
    void setCodecType(int type);
    // Slots = fps / 5, clamped to 1 .. 24.
    void setMaxFramerate(int fps);
    int slotCount() const;

    // Tests replace the clock to make time exact; set it before intake starts.
    void setClock(Clock clock);

    // Statistics.
    void updateStatRTT(unsigned ms);
    std::uint32_t totalFrames() const override;
    std::uint32_t failedFrames() const override;
    std::uint32_t keyFrames() const override;
    std::uint32_t incomingSize() const;
    std::uint32_t decryptFails() const;
    std::uint32_t framesBufferSize() const override;
    std::uint32_t nacBufferSize() const;
    void resetFrameCounters() override;
    void resetIncomingSize() override;
    bool measureNS() override;
    NetworkStats NS_Stats() const override;
    std::uint32_t calcReceivedFrames() override;

signals:
    void wrongPacket();
    void needKeyFrame();
    void redundancy(float value);

private:
    // Per-datagram lines that could flood the log; each kind is written at most once a second.
    enum class Flood { Malformed, NoKey, Duplicate, Missing, Count };

    struct Slots; // the group slots' tables

    static constexpr std::int16_t cNoGroup = -1;

    std::uint8_t* _ring(int index) const { return _packets.get() + static_cast<std::size_t>(index) * cMaxPacketSize; }
    bool _inRing(const std::uint8_t* shard) const;
    int _slotOf(std::uint16_t group) const { return group % _slots; }
    bool _shardIs(const std::uint8_t* shard, std::uint16_t group, std::uint16_t index) const;
    bool _readyFor(std::uint16_t group) const;
    bool _nackSentFor(std::uint16_t group) const;
    void _setNackSent(std::uint16_t group);
    void _emptySlot(int slot);
    void _emptyAllSlots();
    bool _claimSlot(const Header& header, int slot);

    bool _hopelessLag(const Header& header, std::int64_t now);
    void _requestKeyFrame(std::int64_t now, bool signalWrongPacket);
    void _lossListOnGroupChange(const Header& header);
    void _lossListIncomplete(const Header& header, int slot, int placeholders, bool afterRepair);
    void _completeOrRepair(const Header& header, int slot, std::int64_t now);
    int _takePlaceholders(const Header& header, int slot);
    bool _repair(const Header& header, int slot);
    void _detectKeyFrame(std::uint16_t group, int slot, std::int64_t now);
    bool _deliver(std::int64_t now);
    int _skipCount(std::uint16_t group, int passes) const;
    void _assembleFrame(std::uint16_t group, int slot);
    void _appendCurrentFrame(std::int64_t now);
    void _reportQueue(std::int64_t now);
    void _resetLocked();
    bool _flood(Flood kind, std::int64_t now);
    bool _isKeyNal(std::uint8_t header) const;

    // Intake state, under _intakeLock.
    mutable std::mutex _intakeLock;
    std::unique_ptr<std::uint8_t[]> _packets;
    std::unique_ptr<Slots> _slotTables;
    std::uint16_t _writeIndex = 0;
    int _slots = 12;
    int _maxFramerate = 60;
    std::uint16_t _nextGroup = 0;
    std::uint16_t _newestGroup = 0;
    std::uint16_t _newestSeq = 0;
    bool _seqSeen = false; // _newestSeq holds a sequence number of this stream
    Header _lastHeader;
    bool _started = false;
    bool _keySet = false;
    std::atomic<bool> _waitKeyFrame{true};
    int _svcType = 2;
    std::atomic<int> _codecType{0};
    std::uint16_t _packetSize = cMaxPacketSize;
    std::uint16_t _payloadSize = cMaxPacketSize - cHeaderSize;
    std::string _keyText;
    ShardCipher _cipher;
    CodeCache _code;
    std::array<std::atomic<std::uint8_t>, cSeenFlags> _groupSeen{};
    RSControl _control;
    std::vector<int> _lossList; // reserved once; the longest list fits
    Clock _clock;
    std::array<std::int64_t, static_cast<int>(Flood::Count)> _floodLogged{};

    // Loss recovery and statistics (intake lock).
    unsigned _rtt = 0;
    std::int64_t _lastKeyRequest = cUnset;
    std::uint16_t _nackBase = 0;
    std::uint16_t _nackEnd = 0;
    std::uint32_t _totalFrames = 0;
    std::uint32_t _failedFrames = 0;
    std::uint32_t _keyFrames = 0;
    std::uint32_t _decryptFails = 0;
    std::uint32_t _incomingBytes = 0;
    std::uint32_t _packetCount = 0;
    std::uint32_t _intervalFrames = 0;
    float _paritySum = 0.0f;
    std::uint32_t _dataSum = 0;
    std::uint32_t _prevGroup = 0;
    std::uint32_t _prevSeq = 0;
    std::int64_t _lastMeasure = cUnset;
    NetworkStats _stats;
    std::vector<int> _bufferFramesList; // reserved once, never grows
    std::int64_t _lastBufferReported = cUnset;

    // Frame queue, under _queueLock. Buffers circulate between the queue, the frame being
    // built and the frame last handed out, so steady intake allocates none.
    mutable std::mutex _queueLock;
    QByteArray _frame;
    std::vector<QByteArray> _frames; // ring of queued frames
    std::size_t _framesHead = 0;
    std::size_t _framesCount = 0;
    QByteArray _current;

    // Time stamps, under the renderer's latency lock.
    QMap<int, frameTimestamp*>* _tsMap;
    std::atomic<IStreamRenderer*> _render{nullptr};
};

} // namespace Core::Video::RS
