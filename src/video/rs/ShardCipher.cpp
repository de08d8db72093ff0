#include "video/rs/ShardCipher.h"

#include <openssl/evp.h>

#include <cstring>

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
    _chain = Iv{};
    if (EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, _chain.data()) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx, 0) != 1) {
        EVP_CIPHER_CTX_free(ctx);
        return false;
    }
    _ctx = ctx;
    return true;
}

void ShardCipher::_restartChain()
{
    _chain = Iv{};
    if (EVP_DecryptInit_ex(_ctx, nullptr, nullptr, nullptr, _chain.data()) != 1)
        clearKey();
}

int ShardCipher::decrypt(std::uint16_t group, std::uint16_t index, const std::uint8_t* in, int bytes, std::uint8_t* out)
{
    if (!_ctx || bytes % cBlock != 0)
        return -1;
    if (bytes == 0)
        return 0;
    // One pass of OpenSSL's CBC, which goes on from the last block of the call before: a new
    // IV through OpenSSL would mean a new initialisation of the context per shard. In CBC
    // only the first block depends on the IV, so it is given the shard's own here.
    int written = 0;
    if (EVP_DecryptUpdate(_ctx, out, &written, in, bytes) != 1 || written != bytes) {
        // Where the context chains from now is not known.
        _restartChain();
        return -1;
    }
    for (int i = 0; i < cBlock; ++i)
        out[i] ^= _chain[i];
    out[6] ^= static_cast<std::uint8_t>(group & 0xff);
    out[7] ^= static_cast<std::uint8_t>(group >> 8);
    out[14] ^= static_cast<std::uint8_t>(index & 0xff);
    out[15] ^= static_cast<std::uint8_t>(index >> 8);
    std::memcpy(_chain.data(), in + bytes - cBlock, cBlock);
    return written;
}

} // namespace Core::Video::RS
