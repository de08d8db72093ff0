#pragma once

#include "video/rs/CodeCache.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct evp_cipher_ctx_st;

namespace Peers {

// Makes the video datagrams a stream host sends for one access unit: the unit split into
// k data shards, each encrypted with AES-128-CBC under its own IV, n - k Reed-Solomon parity
// shards over the encrypted shards, and the 12-byte little-endian header in front of each.
// Not thread-safe; one builder per sending thread.
class VideoDatagramBuilder
{
public:
    static constexpr int kHeaderSize = 12;
    static constexpr int kLengthOffset = 10; // the shard (length field + payload) starts here
    static constexpr int kDefaultPacketSize = 1420;
    static constexpr int kMinPacketSize = kHeaderSize + 16;
    static constexpr int kMaxShards = 256; // limit of the erasure code

    struct Datagram
    {
        std::uint16_t sequence = 0;
        std::uint16_t group = 0;
        std::uint16_t index = 0;
        std::uint16_t dataCount = 0; // k
        std::uint16_t total = 0;     // n
        std::uint16_t length = 0;    // the header's length field
        QByteArray bytes;            // exactly what goes on the wire

        bool isData() const { return index < dataCount; }
    };

    using ParityRule = std::function<int(int dataShards)>;
    using Key = std::array<std::uint8_t, 16>;

    VideoDatagramBuilder();
    ~VideoDatagramBuilder();
    VideoDatagramBuilder(const VideoDatagramBuilder&) = delete;
    VideoDatagramBuilder& operator=(const VideoDatagramBuilder&) = delete;

    // kMinPacketSize .. 1420 with a payload (size - 12) that is a whole number of cipher
    // blocks; anything else is refused and leaves the setting unchanged.
    bool setPacketSize(int size);
    int packetSize() const { return m_packetSize; }
    int payloadSize() const { return m_packetSize - kHeaderSize; }
    int shardSize() const { return payloadSize() + 2; }

    // Parity shards per group: fixed, or a function of k. The default is max(1, k / 5).
    // Clamped to 1 .. kMaxShards - k when a group is built.
    void setParityCount(int parity);
    void setParityRule(ParityRule rule);
    int parityFor(int dataShards) const;

    void setKey(const Key& key);
    // The receiver's rule for a key's text (32 hex digits at least, the first 16 bytes taken);
    // anything else is refused and leaves the key unchanged.
    bool setKeyText(const std::string& hex);
    const Key& key() const { return m_key; }
    std::string keyText() const; // lower-case hex, as the receiver is given it

    // Both wrap at 65536.
    void setNextSequence(std::uint16_t sequence) { m_nextSequence = sequence; }
    std::uint16_t nextSequence() const { return m_nextSequence; }
    void setNextGroup(std::uint16_t group) { m_nextGroup = group; }
    std::uint16_t nextGroup() const { return m_nextGroup; }

    // The host sends every shard whole. With this on, the last data shard goes out only as
    // far as its last cipher block, and its payload beyond that is zero when the parity is
    // computed - the shard as a receiver that zeroes short shards sees it.
    void setShortLastShard(bool on) { m_shortLastShard = on; }
    bool shortLastShard() const { return m_shortLastShard; }

    // Appends the datagrams of one group in index order and advances the sequence number.
    // False, with nothing appended, for an empty unit or one that needs more shards than
    // the erasure code allows.
    bool append(const QByteArray& accessUnit, std::uint16_t group, std::vector<Datagram>* out);
    // The same with nextGroup(), which then advances.
    bool appendNext(const QByteArray& accessUnit, std::vector<Datagram>* out);
    // Every unit in turn from nextGroup(); stops at the first refused unit.
    std::vector<Datagram> buildStream(const std::vector<QByteArray>& accessUnits);

    // Data shards an access unit of that size takes.
    int dataShardsFor(int accessUnitBytes) const;
    // What the receiver hands on for a group: its number (little-endian) and the unit.
    static QByteArray expectedFrame(const QByteArray& accessUnit, std::uint16_t group);
    // The IV of one data shard.
    static std::array<std::uint8_t, 16> shardIv(std::uint16_t group, std::uint16_t index);

private:
    bool encrypt(std::uint8_t* payload, int bytes, std::uint16_t group, std::uint16_t index);

    int m_packetSize = kDefaultPacketSize;
    ParityRule m_parityRule;
    Key m_key{};
    std::uint16_t m_nextSequence = 0;
    std::uint16_t m_nextGroup = 0;
    bool m_shortLastShard = false;
    evp_cipher_ctx_st* m_cipher = nullptr;
    Core::Video::RS::CodeCache m_code;
    std::vector<std::uint8_t*> m_shardPointers;
};

} // namespace Peers
