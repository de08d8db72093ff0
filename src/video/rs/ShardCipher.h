#pragma once

#include <array>
#include <cstdint>
#include <string>

struct evp_cipher_ctx_st;

namespace Core::Video::RS {

// AES-128-CBC decryption of video shards. Every data shard is encrypted on its own with an
// IV made of its group and index (all zero but bytes 6-7 = group and 14-15 = index,
// little-endian), so the key schedule is built once per key and only the IV changes per
// shard, which the cipher puts in itself. Not thread-safe: the receiver uses it under its
// intake lock.
class ShardCipher
{
public:
    static constexpr int cBlock = 16;
    static constexpr int cKeyBytes = 16;

    using Iv = std::array<std::uint8_t, cBlock>;
    using Key = std::array<std::uint8_t, cKeyBytes>;

    // The stream key's text form: hexadecimal digits, either case, 32 at least; a longer key
    // gives its first 16 bytes.
    static bool parseKey(const std::string& text, Key& key);

    ShardCipher() = default;
    ~ShardCipher();
    ShardCipher(const ShardCipher&) = delete;
    ShardCipher& operator=(const ShardCipher&) = delete;

    // Replaces the context with a fresh one for this key, padding off. False when OpenSSL
    // refuses; the cipher then has no key.
    bool setKey(const std::uint8_t* key);
    void clearKey();

    // Decrypts bytes (whole blocks) of one data shard's payload into out, which must not
    // overlap in. Returns the number of bytes written, or -1 when the cipher fails, has no
    // key or is given a part of a block.
    int decrypt(std::uint16_t group, std::uint16_t index, const std::uint8_t* in, int bytes, std::uint8_t* out);

private:
    // Starts the context's chaining afresh from a zero block; without a key when OpenSSL
    // refuses even that.
    void _restartChain();

    evp_cipher_ctx_st* _ctx = nullptr;
    // The block the context chains the next call from: the last cipher block it was given.
    Iv _chain{};
};

} // namespace Core::Video::RS
