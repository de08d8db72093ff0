/*
 * Checks the ring buffer through its counts, positions and contents: filling, wrapping round the
 * end, trimming to the newest samples, clearing, and use from several threads at once. The
 * single-threaded tests write a numbered ramp and compare what comes back, so a lost, repeated or
 * shifted sample shows up as a wrong value. The last test streams a repeating number sequence
 * through a small ring while another thread polls its size.
 */
#include "audio/CBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

namespace {

using Core::Net::CBuffer;

// Consecutive values from the given start, wrapped below 30000 to fit a signed 16-bit sample.
std::vector<std::int16_t> ramp(std::size_t count, int from = 1)
{
    std::vector<std::int16_t> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = static_cast<std::int16_t>((from + static_cast<int>(i)) % 30000);
    return values;
}

TEST(CBuffer, FillsToCapacityAndNeverOverwrites)
{
    auto ring = std::make_unique<CBuffer<std::int16_t, 15000>>();
    EXPECT_EQ(ring->size(), 0u);
    EXPECT_EQ(ring->freeSpace(), 15000u);
    const auto first = ramp(15000);
    EXPECT_EQ(ring->write(first.data(), first.size()), 15000u);
    EXPECT_EQ(ring->size(), 15000u);
    EXPECT_EQ(ring->freeSpace(), 0u);
    // Starts at 20000, outside the 1 to 15000 already stored, so the comparison below would expose
    // any of these ten in the ring.
    const auto more = ramp(10, 20000);
    EXPECT_EQ(ring->write(more.data(), more.size()), 0u);

    // Ten more than the capacity, to show that a read returns only what is stored.
    std::vector<std::int16_t> out(15010);
    EXPECT_EQ(ring->read(out.data(), out.size()), 15000u);
    out.resize(15000);
    EXPECT_EQ(out, first);
    EXPECT_EQ(ring->size(), 0u);
    EXPECT_EQ(ring->read(out.data(), 1), 0u);
}

TEST(CBuffer, WriteAcrossTheEndIsSplit)
{
    auto ring = std::make_unique<CBuffer<std::int16_t, 15000>>();
    // Writing and reading 14990 samples leaves the ring empty with both positions ten short of the
    // end. The next 20 samples then go ten to the end and ten to the start, leaving each position
    // at 10.
    std::vector<std::int16_t> scratch(14990);
    ring->write(scratch.data(), scratch.size());
    ring->read(scratch.data(), scratch.size());
    ASSERT_EQ(ring->writePosition(), 14990u);

    const auto values = ramp(20, 100);
    EXPECT_EQ(ring->write(values.data(), values.size()), 20u);
    EXPECT_EQ(ring->writePosition(), 10u);
    std::vector<std::int16_t> out(20);
    EXPECT_EQ(ring->read(out.data(), out.size()), 20u);
    EXPECT_EQ(out, values);
    EXPECT_EQ(ring->readPosition(), 10u);
}

TEST(CBuffer, KeepLastCutsOnlyALongerBacklog)
{
    struct Case
    {
        std::size_t stored;
        std::size_t keep;
        std::size_t left;
    };
    // Longer than the limit, shorter, equal, and a limit of zero that empties the ring. In the
    // first case the ramp runs 1 to 20000, so 15201 to 20000 must remain.
    for (const Case& c : {Case{20000, 4800, 4800}, Case{3000, 4800, 3000}, Case{4800, 4800, 4800}, Case{500, 0, 0}}) {
        SCOPED_TRACE(c.stored);
        auto ring = std::make_unique<CBuffer<std::int16_t, 102400>>();
        const auto values = ramp(c.stored);
        ring->write(values.data(), values.size());
        ring->keepLast(c.keep);
        ASSERT_EQ(ring->size(), c.left);
        std::vector<std::int16_t> out(c.left);
        ring->read(out.data(), out.size());
        EXPECT_TRUE(std::equal(out.begin(), out.end(), values.end() - static_cast<long>(c.left)));
    }
}

TEST(CBuffer, ClearEmptiesAFullRingForTheNextWrite)
{
    auto ring = std::make_unique<CBuffer<std::int16_t, 15000>>();
    const auto values = ramp(15000);
    ring->write(values.data(), values.size());
    ring->clear();
    EXPECT_EQ(ring->size(), 0u);
    EXPECT_EQ(ring->freeSpace(), 15000u);
    const auto next = ramp(7, 5000);
    EXPECT_EQ(ring->write(next.data(), next.size()), 7u);
    std::vector<std::int16_t> out(7);
    // Asking for 100 yields just the 7 new samples: nothing of the cleared 15000 comes back.
    EXPECT_EQ(ring->read(out.data(), 100), 7u);
    EXPECT_EQ(out, next);
}

// One writer and one reader at full speed, in uneven chunks: the reader sees every sample
// once and in order, and the size seen without a lock never leaves 0..N. Run under
// ThreadSanitizer too.
TEST(CBuffer, TwoThreadsKeepTheOrder)
{
    constexpr std::size_t cTotal = 3000000;
    auto ring = std::make_unique<CBuffer<std::int16_t, 4096>>();
    std::atomic<bool> sizeOutOfRange{false};
    std::thread writer([&] {
        std::mt19937 random(1);
        std::vector<std::int16_t> chunk(700);
        std::size_t sent = 0;
        while (sent < cTotal) {
            // Between 1 and 700 samples, capped by the remainder so that the total comes out
            // exact.
            const std::size_t want = std::min<std::size_t>(1 + random() % chunk.size(), cTotal - sent);
            for (std::size_t i = 0; i < want; ++i)
                chunk[i] = static_cast<std::int16_t>((sent + i) % 32749);
            // A nearly full ring may take only part of a chunk, or none, so the rest is offered
            // again from where it stopped.
            std::size_t done = 0;
            while (done < want)
                done += ring->write(chunk.data() + done, want - done);
            sent += want;
        }
    });
    std::thread watcher([&] {
        for (int i = 0; i < 200000; ++i) {
            if (ring->size() > 4096)
                sizeOutOfRange = true;
        }
    });
    std::mt19937 random(2);
    std::vector<std::int16_t> chunk(900);
    std::size_t received = 0;
    std::size_t wrong = 0;
    while (received < cTotal) {
        const std::size_t got = ring->read(chunk.data(), 1 + random() % chunk.size());
        // An empty ring gives zero samples and the loop simply tries again. The expected value
        // follows from the running count alone, so one missing sample makes those after it
        // mismatch.
        for (std::size_t i = 0; i < got; ++i)
            wrong += chunk[i] != static_cast<std::int16_t>((received + i) % 32749);
        received += got;
    }
    writer.join();
    watcher.join();
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(ring->size(), 0u);
    EXPECT_FALSE(sizeOutOfRange);
}

} // namespace
