/*
 * Turns each access unit into one group of datagrams. append() fills headers and payloads,
 * encrypts each data shard in place, then runs the erasure code over pointers to those buffers, so
 * the parity covers the length fields and the ciphertext. Parity therefore has to come after
 * encryption, and the sequence number advances only once the group is complete. appendNext() and
 * buildStream() add the group numbering on top. The cipher context, code cache and pointer list
 * are reused from call to call.
 */
#include "peers/VideoDatagramBuilder.h"

#include "video/rs/ReedSolomon.h"
#include "video/rs/ShardCipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>

namespace Peers {

namespace {

constexpr int kBlock = 16;

void putLe16(char* at, std::uint16_t value)
{
    at[0] = static_cast<char>(value & 0xff);
    at[1] = static_cast<char>(value >> 8);
}

} // namespace

VideoDatagramBuilder::VideoDatagramBuilder()
    : m_key{{0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c}},
      m_cipher(EVP_CIPHER_CTX_new())
{
    // The null rule passed below installs the default one; an empty std::function would throw when
    // parityFor() calls it.
    reed_solomon_init();
    setParityRule(nullptr);
}

VideoDatagramBuilder::~VideoDatagramBuilder()
{
    EVP_CIPHER_CTX_free(m_cipher);
}

bool VideoDatagramBuilder::setPacketSize(int size)
{
    // CBC runs without padding, so the payload has to be whole blocks: 1420 - 12 = 1408 is 88
    // blocks, while 1419 leaves 1407 and is refused.
    if (size < kMinPacketSize || size > kDefaultPacketSize || (size - kHeaderSize) % kBlock != 0)
        return false;
    m_packetSize = size;
    return true;
}

void VideoDatagramBuilder::setParityCount(int parity)
{
    m_parityRule = [parity](int) { return parity; };
}

void VideoDatagramBuilder::setParityRule(ParityRule rule)
{
    // The integer division gives 0 for k below 5, which max() lifts to 1; k = 61 gives 12.
    if (rule)
        m_parityRule = std::move(rule);
    else
        m_parityRule = [](int k) { return std::max(1, k / 5); };
}

int VideoDatagramBuilder::parityFor(int dataShards) const
{
    // The upper bound is itself held at 1 or more, because std::clamp is undefined when it lies
    // below the lower one. With the default rule k = 250 asks for 50 and gets 6, for 256 shards in
    // total.
    return std::clamp(m_parityRule(dataShards), 1, std::max(1, kMaxShards - dataShards));
}

void VideoDatagramBuilder::setKey(const Key& key)
{
    m_key = key;
}

bool VideoDatagramBuilder::setKeyText(const std::string& hex)
{
    // Parsed into a local first, so a refused text can't leave m_key half overwritten.
    Key key{};
    if (!Core::Video::RS::ShardCipher::parseKey(hex, key))
        return false;
    m_key = key;
    return true;
}

std::string VideoDatagramBuilder::keyText() const
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : m_key) {
        text += digits[byte >> 4];
        text += digits[byte & 0xf];
    }
    return text;
}

int VideoDatagramBuilder::dataShardsFor(int accessUnitBytes) const
{
    // Rounds up: with a payload of 1408, 1408 bytes take one shard and 1409 take two. Zero bytes
    // give 0, which append() refuses.
    return (accessUnitBytes + payloadSize() - 1) / payloadSize();
}

QByteArray VideoDatagramBuilder::expectedFrame(const QByteArray& accessUnit, std::uint16_t group)
{
    QByteArray frame(2, Qt::Uninitialized);
    putLe16(frame.data(), group);
    return frame + accessUnit;
}

std::array<std::uint8_t, 16> VideoDatagramBuilder::shardIv(std::uint16_t group, std::uint16_t index)
{
    // Both numbers are little-endian at the end of their half: group 0x0309 and index 5 give iv[6]
    // = 0x09, iv[7] = 0x03, iv[14] = 0x05, and the rest stays zero. Each shard can thus be
    // decrypted without its neighbours.
    std::array<std::uint8_t, 16> iv{};
    iv[6] = static_cast<std::uint8_t>(group & 0xff);
    iv[7] = static_cast<std::uint8_t>(group >> 8);
    iv[14] = static_cast<std::uint8_t>(index & 0xff);
    iv[15] = static_cast<std::uint8_t>(index >> 8);
    return iv;
}

bool VideoDatagramBuilder::encrypt(std::uint8_t* payload, int bytes, std::uint16_t group, std::uint16_t index)
{
    // Works in place and sets the IV anew on each call, so no chaining runs from one shard to the
    // next. With padding off the output is as long as the input; a length that isn't a multiple of
    // 16 would leave bytes held back in the context and fail the written == bytes check.
    const std::array<std::uint8_t, 16> iv = shardIv(group, index);
    int written = 0;
    return EVP_EncryptInit_ex(m_cipher, EVP_aes_128_cbc(), nullptr, m_key.data(), iv.data()) == 1 &&
           EVP_CIPHER_CTX_set_padding(m_cipher, 0) == 1 &&
           EVP_EncryptUpdate(m_cipher, payload, &written, payload, bytes) == 1 && written == bytes;
}

bool VideoDatagramBuilder::append(const QByteArray& accessUnit, std::uint16_t group, std::vector<Datagram>* out)
{
    const int k = dataShardsFor(accessUnit.size());
    // At least one parity shard must fit, so 255 data shards is the most a group can have.
    if (k < 1 || k >= kMaxShards)
        return false;
    const int parity = parityFor(k);
    const int n = k + parity;
    reed_solomon_code* code = m_code.get(k, parity);
    if (!code)
        return false;

    // Remembers where this group starts in the caller's vector, so a failed encryption can cut it
    // back to what was there before.
    const std::size_t first = out->size();
    out->resize(first + n);
    m_shardPointers.resize(n);
    const int payload = payloadSize();
    for (int j = 0; j < n; ++j) {
        Datagram& d = (*out)[first + j];
        d.sequence = static_cast<std::uint16_t>(m_nextSequence + j);
        d.group = group;
        d.index = static_cast<std::uint16_t>(j);
        d.dataCount = static_cast<std::uint16_t>(k);
        d.total = static_cast<std::uint16_t>(n);
        d.bytes = QByteArray(m_packetSize, '\0');
        char* header = d.bytes.data();
        putLe16(header, d.sequence);
        putLe16(header + 2, group);
        putLe16(header + 4, d.index);
        putLe16(header + 6, d.dataCount);
        putLe16(header + 8, d.total);
        // The shard starts at the length field, so a repaired shard brings its length back too.
        // For j >= k this is where the encoder writes the parity, straight into the datagram.
        m_shardPointers[j] = reinterpret_cast<std::uint8_t*>(header + kLengthOffset);
        if (j >= k)
            continue;
        const int bytes = std::min(payload, accessUnit.size() - j * payload);
        d.length = static_cast<std::uint16_t>(bytes);
        putLe16(header + kLengthOffset, d.length);
        std::memcpy(header + kHeaderSize, accessUnit.constData() + j * payload, bytes);
        const bool shortened = m_shortLastShard && j == k - 1;
        // With a 1408-byte payload, a last shard of 17 bytes is encrypted as 32 when shortened,
        // making a 44-byte datagram, and otherwise as 1408 with its zero fill. The length field
        // says 17 either way.
        const int cipherBytes = shortened ? (bytes + kBlock - 1) / kBlock * kBlock : payload;
        if (!encrypt(reinterpret_cast<std::uint8_t*>(header + kHeaderSize), cipherBytes, group, d.index)) {
            out->resize(first);
            return false;
        }
        if (shortened)
            d.bytes.truncate(kHeaderSize + cipherBytes);
    }

    // The short last shard still counts as a whole, zero-tailed shard for the parity.
    std::vector<std::uint8_t> lastShard;
    // The encoder reads shardSize() bytes through each pointer, more than a truncated datagram may
    // hold, so it gets a full-size copy instead. The copy is declared outside this block because
    // it must live until the encoding is done.
    if (m_shortLastShard) {
        const QByteArray& last = (*out)[first + k - 1].bytes;
        lastShard.assign(shardSize(), 0);
        std::memcpy(lastShard.data(), last.constData() + kLengthOffset, last.size() - kLengthOffset);
        m_shardPointers[k - 1] = lastShard.data();
    }
    reed_solomon_encode(code, m_shardPointers.data(), n, shardSize());
    // A parity shard's length field is the code's output over the data shards' length fields, not
    // a byte count; it is only mirrored into the struct here.
    for (int j = k; j < n; ++j) {
        Datagram& d = (*out)[first + j];
        const auto* lengthField = reinterpret_cast<const std::uint8_t*>(d.bytes.constData() + kLengthOffset);
        d.length = static_cast<std::uint16_t>(lengthField[0] | lengthField[1] << 8);
    }
    // Reached only on success, so a refused unit uses up no sequence numbers. The cast wraps:
    // 65530 plus 6 datagrams continues at 0.
    m_nextSequence = static_cast<std::uint16_t>(m_nextSequence + n);
    return true;
}

bool VideoDatagramBuilder::appendNext(const QByteArray& accessUnit, std::vector<Datagram>* out)
{
    // The group number is spent only on success, so a refused unit leaves no gap in the numbering.
    if (!append(accessUnit, m_nextGroup, out))
        return false;
    ++m_nextGroup;
    return true;
}

std::vector<VideoDatagramBuilder::Datagram>
VideoDatagramBuilder::buildStream(const std::vector<QByteArray>& accessUnits)
{
    std::vector<Datagram> out;
    for (const QByteArray& unit : accessUnits)
        if (!appendNext(unit, &out))
            break;
    return out;
}

} // namespace Peers
