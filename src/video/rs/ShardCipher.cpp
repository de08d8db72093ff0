#include "video/rs/ShardCipher.h"

#include <openssl/evp.h>

#include <emmintrin.h>

namespace Core::Video::RS {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool ShardCipher::parseKey(const std::string& text, Key& key)
{
    if (text.size() < 2 * key.size())
        return false;
    for (const char c : text)
        if (hexValue(c) < 0)
            return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(hexValue(text[2 * i]) << 4 | hexValue(text[2 * i + 1]));
    return true;
}

ShardCipher::~ShardCipher()
{
    clearKey();
}

void ShardCipher::clearKey()
{
    EVP_CIPHER_CTX_free(_ctx);
    _ctx = nullptr;
}

bool ShardCipher::setKey(const std::uint8_t* key)
{
    clearKey();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        return false;
    if (EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx, 0) != 1) {
        EVP_CIPHER_CTX_free(ctx);
        return false;
    }
    _ctx = ctx;
    return true;
}

ShardCipher::Iv ShardCipher::iv(std::uint16_t group, std::uint16_t index)
{
    Iv value{};
    value[6] = static_cast<std::uint8_t>(group & 0xff);
    value[7] = static_cast<std::uint8_t>(group >> 8);
    value[14] = static_cast<std::uint8_t>(index & 0xff);
    value[15] = static_cast<std::uint8_t>(index >> 8);
    return value;
}

int ShardCipher::decrypt(std::uint16_t group, std::uint16_t index, const std::uint8_t* in, int bytes, std::uint8_t* out,
                         std::uint8_t* kept)
{
    if (!_ctx || bytes % cBlock != 0)
        return -1;
    // The blocks one by one, then the chaining by hand: a new IV through OpenSSL means a new
    // initialisation of the context per shard, which costs more than the chaining itself.
    int written = 0;
    if (EVP_DecryptUpdate(_ctx, out, &written, in, bytes) != 1 || written != bytes)
        return -1;
    // The IV as iv() lays it out, in a register.
    __m128i previous = _mm_set_epi16(static_cast<short>(index), 0, 0, 0, static_cast<short>(group), 0, 0, 0);
    for (int at = 0; at < bytes; at += cBlock) {
        auto* block = reinterpret_cast<__m128i*>(out + at);
        const __m128i cipher = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        _mm_storeu_si128(block, _mm_xor_si128(_mm_loadu_si128(block), previous));
        if (kept)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(kept + at), cipher);
        previous = cipher;
    }
    return written;
}

} // namespace Core::Video::RS
