/*
 * Times unpacking one buffer packed beforehand, with throughput counted in unpacked bytes.
 */
#include "base/Gzip.h"

#include <benchmark/benchmark.h>

// A 64x64 RGBA cursor image, the typical payload of a compressed cursor message.
static void BM_GzipDecompressCursor(benchmark::State& state)
{
    QByteArray image(64 * 64 * 4, Qt::Uninitialized);
    // Each 256-byte run is 128 zeros, then a rising ramp: i = 100 gives 0, i = 200 gives byte 200,
    // i = 300 gives 0 again.
    for (int i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>((i % 256) < 128 ? 0 : i & 0xFF);
    const QByteArray packed = Core::Gzip::compress(image);
    QLoggingCategory::setFilterRules(QStringLiteral("Gzip.debug=false"));
    QByteArray out;
    for (auto _ : state) {
        Core::Gzip::decompress(packed, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * image.size());
}
BENCHMARK(BM_GzipDecompressCursor);
