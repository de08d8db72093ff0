#include "controller/Controller.h"

#include <benchmark/benchmark.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// A sign-in's text: e-mail followed by the password; its nonce needs 12,271 digests.
const std::string cText = "user@example.comhunter2";
constexpr int cBits = 17;

// The figure is the time per nonce tried: the rate counter divides the nonces by the time.
void BM_ProofOfWorkFindHash(benchmark::State& state)
{
    int nonce = 0;
    for (auto _ : state) {
        nonce = Global::Controller::findHash(cText, cBits);
        benchmark::DoNotOptimize(nonce);
    }
    state.counters["nonces"] =
        benchmark::Counter(double(state.iterations()) * (nonce + 1), benchmark::Counter::kIsRate);
    state.counters["ns_per_nonce"] = benchmark::Counter(double(state.iterations()) * (nonce + 1),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProofOfWorkFindHash)->Unit(benchmark::kMillisecond);

// The peer: the same search over OpenSSL's one-shot SHA-512 on one reused buffer.
void BM_ProofOfWorkOpenSslPeer(benchmark::State& state)
{
    std::string buffer(4, '\0');
    buffer += cText;
    std::array<unsigned char, SHA512_DIGEST_LENGTH> digest{};
    std::uint32_t nonce = 0;
    for (auto _ : state) {
        for (nonce = 0;; ++nonce) {
            for (int i = 0; i < 4; ++i)
                buffer[size_t(i)] = char(nonce >> (24 - 8 * i));
            SHA512(reinterpret_cast<const unsigned char*>(buffer.data()), buffer.size(), digest.data());
            if (digest[0] == 0 && digest[1] == 0 && (digest[2] & 0x80) == 0)
                break;
        }
        benchmark::DoNotOptimize(nonce);
    }
    state.counters["nonces"] =
        benchmark::Counter(double(state.iterations()) * (nonce + 1), benchmark::Counter::kIsRate);
    state.counters["ns_per_nonce"] = benchmark::Counter(double(state.iterations()) * (nonce + 1),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProofOfWorkOpenSslPeer)->Unit(benchmark::kMillisecond);

} // namespace
