#pragma once

#include "net/IReceiverStats.h"
#include "video/IDecoder.h"
#include "video/rs/CodeCache.h"
#include "video/rs/DatagramHeader.h"
#include "video/rs/DatagramRing.h"
#include "video/rs/FrameQueue.h"
#include "video/rs/GroupSlots.h"
#include "video/rs/LossTracker.h"
#include "video/rs/ReceiveStats.h"
#include "video/rs/ShardCipher.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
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
    using Header = DatagramHeader;

    static constexpr int cHeaderSize = Header::cSize;
    static constexpr int cShardOffset = Header::cShardOffset; // the shard (length field + payload) starts here
    static constexpr int cRingSlots = static_cast<int>(DatagramRing::cMinSlots);
    static constexpr int cMaxShards = Header::cMaxShards;
    static constexpr int cMaxGroupSlots = GroupSlots::cMaxSlots;
    static constexpr int cSeenFlags = ReceiveStats::cSeenFlags;
    static constexpr std::uint16_t cMaxPacketSize = Header::cMaxPacketSize;
    static constexpr std::uint16_t cMinPacketSize = 13;
    static constexpr std::int64_t cUnset = std::numeric_limits<std::int64_t>::max();

    // Wrap-aware 16-bit comparisons of group and sequence numbers.
    static bool olderThan(std::uint16_t value, std::uint16_t next) { return Header::olderThan(value, next); }
    static bool replacesNewest(std::uint16_t value, std::uint16_t newest)
    {
        return Header::replacesNewest(value, newest);
    }

    Decoder(Core::Net::Websocket::Client* client, QObject* parent = nullptr);
    ~Decoder() override;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Core::Video::IDecoder
    bool decodePacket(const void* data, unsigned length) override;
    bool isPlaying() const override { return true; }
    int hasFrames() const override { return _queue.count(); }
    const QByteArray& nextFrame() override { return _queue.next(); }
    void clear() override;
    QMap<int, frameTimestamp*>* getTsMap() const override { return _tsMap; }
    void setRender(IStreamRenderer* render) override;
    int codecType() const override { return _codecType.load(); }

    // Hexadecimal digits, 32 at least, of which a longer key uses the first 32 (16 bytes);
    // a shorter or not hexadecimal one leaves the receiver reset and without a key, and gives
    // false. A new key always restarts the receive state.
    bool setEncKey(const std::string& key);
    void reset();
    // 0 restores the default; otherwise 13 .. 1420 with a payload of whole cipher blocks.
    bool setPacketSize(std::uint16_t size);
    static bool packetSizeAcceptable(std::uint16_t size);
    std::uint16_t packetSize() const;
    std::uint16_t payloadSize() const;
    void setSvcType(int type);
    void setCodecType(int type) override;
    // Slots = fps / 5, clamped to 1 .. 24.
    void setMaxFramerate(int fps);
    int slotCount() const;
    // A bit rate the stream may reach, in bits per second, as the client learns it (the
    // user's limit, the host's order). With the packet size and the frame rate the highest
    // one given sizes the datagram ring to hold every group that is still waited for; the
    // ring grows at once, in the stream too, without dropping a group in flight. A change
    // of the frame rate or packet size that shrinks it drops them.
    void setMaxBitrate(std::uint64_t bitsPerSecond);

    // Tests replace the clock to make time exact; set it before intake starts and statistics
    // are read.
    void setClock(Clock clock);

    // Statistics. Readers never wait for intake: they read what it published last.
    void updateStatRTT(unsigned ms);
    std::uint32_t totalFrames() const override { return _stats.totalFrames(); }
    std::uint32_t failedFrames() const override { return _stats.failedFrames(); }
    std::uint32_t keyFrames() const override { return _stats.keyFrames(); }
    std::uint32_t incomingSize() const { return _stats.incomingSize(); }
    std::uint32_t decryptFails() const { return _stats.decryptFails(); }
    std::uint32_t framesBufferSize() const override { return static_cast<std::uint32_t>(_queue.count()); }
    std::uint32_t nacBufferSize() const { return _stats.nackGroups(); }
    void resetFrameCounters() override { _stats.resetFrameCounters(); }
    void resetIncomingSize() override { _stats.resetIncomingSize(); }
    bool measureNS() override;
    NetworkStats NS_Stats() const override { return _stats.last(); }
    std::uint32_t calcReceivedFrames() override { return _stats.takeReceivedFrames(); }

signals:
    void wrongPacket();
    void needKeyFrame();
    void redundancy(float value);

private:
    // Per-datagram and per-group lines that could flood the log; each kind is written at most
    // once a second.
    enum class Flood { Malformed, NoKey, Duplicate, Missing, NoFirstShard, BrokenFrame, Count };

    static constexpr int cRsMaxShards = 256; // the erasure code's limit

    // The time of one intake call, read from the clock only once something needs it: most
    // datagrams complete nothing, and the clock costs as much as the bookkeeping.
    class Now
    {
    public:
        explicit Now(const Clock& clock)
            : _clock(clock)
        {
        }
        std::int64_t operator()()
        {
            if (_value == cUnset)
                _value = _clock();
            return _value;
        }

    private:
        const Clock& _clock;
        std::int64_t _value = cUnset;
    };

    bool _intake(const void* data, unsigned length, Now& now);
    void _store(const Header& header, const std::uint8_t* bytes, unsigned length, std::uint8_t* slot);
    int _plainBytes(const Header& header, unsigned length) const;
    std::uint8_t* _plainPlace(const Header& header);
    bool _hopelessLag(const Header& header, Now& now);
    void _requestKeyFrame(Now& now, bool signalWrongPacket);
    void _completeOrRepair(const Header& header, int slot, Now& now);
    void _giveUp(const Header& header, int slot, int placeholders, bool afterRepair);
    int _takePlaceholders(const Header& header, int slot);
    bool _repair(const Header& header, int slot);
    void _detectKeyFrame(std::uint16_t group, int slot, Now& now);
    bool _deliver(Now& now);
    void _assembleFrame(std::uint16_t group, int slot);
    void _queueFrame(Now& now);
    void _reportQueue(std::size_t waiting, Now& now);
    void _resetLocked();
    void _sizeRing();
    bool _flood(Flood kind, Now& now);
    bool _isKeyNal(std::uint8_t header) const;

    // Intake state, under _intakeLock.
    mutable std::mutex _intakeLock;
    DatagramRing _ring;
    GroupSlots _groups;
    LossTracker _loss;
    Header _lastHeader;
    bool _started = false;
    bool _keySet = false;
    int _svcType = 2;
    int _maxFramerate = 60;
    std::uint64_t _maxBitrate = 0;
    std::atomic<int> _codecType{0};
    std::uint16_t _packetSize = cMaxPacketSize;
    std::uint16_t _payloadSize = cMaxPacketSize - cHeaderSize;
    ShardCipher _cipher;
    CodeCache _code;
    Clock _clock;
    std::array<std::int64_t, static_cast<int>(Flood::Count)> _floodLogged{};
    // Stands in for missing parity shards while a group is rebuilt; never written.
    std::array<std::uint8_t, cMaxPacketSize> _blank{};
    std::array<std::uint8_t*, cRsMaxShards> _repairShards{};
    std::vector<int> _queueDepths; // reserved once, never grows
    // The group whose shards are decrypted into the frame being built as they arrive, and
    // which of its shards are.
    struct PlainFrame
    {
        std::int32_t group = -1;
        int dataShards = 0;
        int payload = 0;
    };
    PlainFrame _plainFrame;
    std::array<bool, cMaxShards> _plainShards{};
    std::int64_t _lastQueueReport = cUnset;

    // Counted under the intake lock, read from the published copy.
    ReceiveStats _stats;
    // Frames for the decode thread, under a lock of its own.
    FrameQueue _queue;

    // Time stamps, under the renderer's latency lock.
    QMap<int, frameTimestamp*>* _tsMap;
    std::atomic<IStreamRenderer*> _render{nullptr};
};

} // namespace Core::Video::RS
