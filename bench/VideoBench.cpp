#include "SideBySide.h"
#include "peers/VideoDatagramBuilder.h"
#include "peers/VideoLossPlan.h"
#include "video/rs/DatagramHeader.h"
#include "video/rs/Decoder.h"
#include "video/rs/ShardCipher.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <openssl/evp.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using Peers::VideoDatagramBuilder;
using Peers::VideoLossPlan;

// 150 Mbit/s at 60 frames a second: 312 500-byte frames, 222 data shards of 1408 bytes and
// k / 8 = 27 parity shards per group.
constexpr int cFrameBytes = 150000000 / 8 / 60;
constexpr int cFrames = 120;

QByteArray frameBytes(int number)
{
    QByteArray unit(cFrameBytes, Qt::Uninitialized);
    for (int i = 0; i < unit.size(); ++i)
        unit[i] = static_cast<char>((i * 131 + number * 17 + (i >> 9)) & 0xff);
    const char start[] = {0, 0, 0, 1, static_cast<char>(number == 0 ? 0x67 : 0x41)};
    unit.replace(0, sizeof start, start, sizeof start);
    return unit;
}

struct Stream
{
    std::string key;
    std::vector<QByteArray> datagrams; // in arrival order, lost ones left out
    int groups = 0;
};

const Stream& stream(int lossPercent)
{
    static std::vector<Stream> made(101);
    Stream& s = made[lossPercent];
    if (!s.datagrams.empty())
        return s;
    VideoDatagramBuilder builder;
    builder.setParityRule([](int k) { return k / 8; });
    std::vector<QByteArray> units;
    for (int i = 0; i < cFrames; ++i)
        units.push_back(frameBytes(i));
    const auto all = builder.buildStream(units);
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (lossPercent > 0)
        order = VideoLossPlan({VideoLossPlan::Rule::randomLoss(lossPercent, 7)}).apply(all).order;
    for (std::size_t i : order)
        s.datagrams.push_back(all[i].bytes);
    s.key = builder.keyText();
    s.groups = cFrames;
    return s;
}

// The intake's peer on the same bytes: the same datagrams in the same order, read from the
// same memory, with only OpenSSL's EVP AES-128-CBC on them: each data shard's payload
// decrypted with its own IV into its place in one frame, nothing else.
class DecryptOnly
{
public:
    explicit DecryptOnly(const Stream& s)
        : _stream(s),
          _ctx(EVP_CIPHER_CTX_new()),
          _frame(static_cast<std::size_t>(Core::Video::RS::DatagramHeader::cMaxShards) * cPayload)
    {
        VideoDatagramBuilder::Key key{};
        Core::Video::RS::ShardCipher::parseKey(s.key, key);
        EVP_DecryptInit_ex(_ctx, EVP_aes_128_cbc(), nullptr, key.data(), nullptr);
        EVP_CIPHER_CTX_set_padding(_ctx, 0);
    }
    ~DecryptOnly() { EVP_CIPHER_CTX_free(_ctx); }
    DecryptOnly(const DecryptOnly&) = delete;
    DecryptOnly& operator=(const DecryptOnly&) = delete;

    void pass()
    {
        for (const QByteArray& d : _stream.datagrams) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(d.constData());
            const auto h = Core::Video::RS::DatagramHeader::read(bytes);
            if (h.index >= h.dataCount)
                continue;
            const auto iv = VideoDatagramBuilder::shardIv(h.group, h.index);
            int n = 0;
            EVP_DecryptInit_ex(_ctx, nullptr, nullptr, nullptr, iv.data());
            EVP_DecryptUpdate(_ctx, _frame.data() + static_cast<std::size_t>(h.index) * cPayload, &n,
                              bytes + VideoDatagramBuilder::kHeaderSize, cPayload);
        }
        benchmark::DoNotOptimize(_frame.data());
    }

private:
    static constexpr int cPayload = VideoDatagramBuilder::kDefaultPacketSize - VideoDatagramBuilder::kHeaderSize;

    const Stream& _stream;
    EVP_CIPHER_CTX* _ctx;
    std::vector<std::uint8_t> _frame;
};

// Counted as the intake counts, every datagram's 1420 bytes.
void countDatagrams(benchmark::State& state, const Stream& s)
{
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.datagrams.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.datagrams.size()) * 1420);
}

// The receive thread's whole work on a 150 Mbit/s stream: copy, bookkeeping, repair of the
// lost shards, decryption and assembly of every frame, which a consumer takes as it goes.
// Each pass is a stream of its own (a new key, untimed), in turns with a pass of the peer on
// the same bytes: "decrypt_only_ms" is the peer's median pass, "vs_decrypt_only" the intake's
// throughput over the peer's, of the median passes.
void BM_VideoIntake(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("RS Decoder.debug=false"));
    const Stream& s = stream(static_cast<int>(state.range(0)));
    Core::Video::RS::Decoder decoder(nullptr);
    decoder.setMaxBitrate(150000000); // the ring sized as for this stream
    DecryptOnly peer(s);
    std::int64_t frames = 0;
    SideBySide turns(state, SideBySide::Timing::Paused);
    turns.run(
        state, [&] { decoder.setEncKey(s.key); },
        [&] {
            for (const QByteArray& d : s.datagrams) {
                decoder.decodePacket(d.constData(), static_cast<unsigned>(d.size()));
                while (decoder.hasFrames()) {
                    benchmark::DoNotOptimize(decoder.nextFrame().constData());
                    ++frames;
                }
            }
        },
        [] {}, [&] { peer.pass(); });
    countDatagrams(state, s);
    state.counters["frames/pass"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["groups/pass"] = s.groups;
    const std::chrono::duration<double, std::milli> peerMedian = turns.peerMedian();
    state.counters["decrypt_only_ms"] = peerMedian.count();
    if (turns.oursMedian().count() > 0)
        state.counters["vs_decrypt_only"] = peerMedian / turns.oursMedian();
}
BENCHMARK(BM_VideoIntake)->Arg(0)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// The peer alone.
void BM_VideoIntakeDecryptOnly(benchmark::State& state)
{
    const Stream& s = stream(static_cast<int>(state.range(0)));
    DecryptOnly peer(s);
    for (auto _ : state)
        peer.pass();
    countDatagrams(state, s);
}
BENCHMARK(BM_VideoIntakeDecryptOnly)->Arg(0)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

struct Shards
{
    std::vector<QByteArray> payloads; // the data shards of one frame, encrypted
    Peers::VideoDatagramBuilder::Key key{};
};

const Shards& shards()
{
    static Shards s;
    if (!s.payloads.empty())
        return s;
    VideoDatagramBuilder builder;
    std::vector<VideoDatagramBuilder::Datagram> out;
    builder.append(frameBytes(1), 1, &out);
    for (const auto& d : out)
        if (d.isData())
            s.payloads.push_back(d.bytes.mid(VideoDatagramBuilder::kHeaderSize));
    s.key = builder.key();
    return s;
}

// Decryption as the receiver does it: the key schedule once, a new IV per shard, the
// plaintext straight into the growing frame.
void BM_Aes128CbcDecrypt(benchmark::State& state)
{
    const Shards& s = shards();
    Core::Video::RS::ShardCipher cipher;
    cipher.setKey(s.key.data());
    QByteArray frame;
    frame.reserve(static_cast<int>(s.payloads.size()) * 1408 + 2);
    for (auto _ : state) {
        frame.resize(2);
        for (std::size_t i = 0; i < s.payloads.size(); ++i) {
            const QByteArray& p = s.payloads[i];
            const int at = frame.size();
            frame.resize(at + p.size());
            const int n =
                cipher.decrypt(1, static_cast<std::uint16_t>(i), reinterpret_cast<const std::uint8_t*>(p.constData()),
                               p.size(), reinterpret_cast<std::uint8_t*>(frame.data()) + at);
            frame.resize(at + n);
        }
        benchmark::DoNotOptimize(frame.constData());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.payloads.size()) * 1408);
}
BENCHMARK(BM_Aes128CbcDecrypt);

// The peer: OpenSSL's EVP interface alone on the same shards, IV only per shard, into one
// buffer, nothing around it.
void BM_EvpAes128CbcDecrypt(benchmark::State& state)
{
    const Shards& s = shards();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, s.key.data(), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    std::vector<std::uint8_t> out(s.payloads.size() * 1408);
    for (auto _ : state) {
        for (std::size_t i = 0; i < s.payloads.size(); ++i) {
            const auto iv = VideoDatagramBuilder::shardIv(1, static_cast<std::uint16_t>(i));
            int n = 0;
            EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, iv.data());
            EVP_DecryptUpdate(ctx, out.data() + i * 1408, &n,
                              reinterpret_cast<const std::uint8_t*>(s.payloads[i].constData()), s.payloads[i].size());
        }
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.payloads.size()) * 1408);
}
BENCHMARK(BM_EvpAes128CbcDecrypt);

// What a fresh key schedule for every shard would cost instead.
void BM_EvpAes128CbcDecryptKeyPerShard(benchmark::State& state)
{
    const Shards& s = shards();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::vector<std::uint8_t> out(s.payloads.size() * 1408);
    for (auto _ : state) {
        for (std::size_t i = 0; i < s.payloads.size(); ++i) {
            const auto iv = VideoDatagramBuilder::shardIv(1, static_cast<std::uint16_t>(i));
            int n = 0;
            EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, s.key.data(), iv.data());
            EVP_CIPHER_CTX_set_padding(ctx, 0);
            EVP_DecryptUpdate(ctx, out.data() + i * 1408, &n,
                              reinterpret_cast<const std::uint8_t*>(s.payloads[i].constData()), s.payloads[i].size());
        }
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.payloads.size()) * 1408);
}
BENCHMARK(BM_EvpAes128CbcDecryptKeyPerShard);

} // namespace
