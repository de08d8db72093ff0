#include "video/rs/ShardCipher.h"

#include <openssl/evp.h>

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
    if (EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, nullptr) != 1 ||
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

int ShardCipher::decrypt(std::uint16_t group, std::uint16_t index, const std::uint8_t* in, int bytes, std::uint8_t* out)
{
    if (!_ctx)
        return -1;
    const Iv shardIv = iv(group, index);
    // No cipher and no key: OpenSSL keeps the key schedule and takes only the new IV.
    int written = 0;
    if (EVP_DecryptInit_ex(_ctx, nullptr, nullptr, nullptr, shardIv.data()) != 1 ||
        EVP_DecryptUpdate(_ctx, out, &written, in, bytes) != 1)
        return -1;
    return written;
}

} // namespace Core::Video::RS
