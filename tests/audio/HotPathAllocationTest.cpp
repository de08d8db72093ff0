#include "audio/CBuffer.h"
#include "audio/NoiseGate.h"
#include "audio/RTPPacket.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

// Every heap allocation of the thread that counts, whoever makes it.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);

namespace {

thread_local bool tCounting = false;
thread_local long tAllocations = 0;

void note()
{
    if (tCounting)
        ++tAllocations;
}

} // namespace

extern "C" void* malloc(std::size_t size)
{
    note();
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    note();
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, std::size_t size)
{
    note();
    return __libc_realloc(pointer, size);
}

namespace {

// What the audio threads and the receive thread run per period or per datagram: the gate,
// both sides of the ring, and reading a datagram.
TEST(HotPathAllocation, GateRingAndDatagramAllocateNothing)
{
    Core::Audio::NoiseGate gate(48000, 2, 0.7f, 25, 150, 200);
    auto ring = std::make_unique<Core::Net::CBuffer<std::int16_t, 102400>>();
    std::vector<std::int16_t> block(1024, 3000);
    std::vector<std::int16_t> out(1024);
    std::vector<std::uint8_t> datagram(200, 0);
    datagram[0] = 0x80;
    datagram[1] = 105;

    tCounting = true;
    for (int i = 0; i < 1000; ++i) {
        gate.process(block.data(), 512);
        ring->write(block.data(), block.size());
        ring->keepLast(4096);
        ring->read(out.data(), out.size());
        const Core::Net::RTPPacket packet(datagram.data(), static_cast<int>(datagram.size()));
        EXPECT_TRUE(packet.isValid());
    }
    tCounting = false;
    EXPECT_EQ(tAllocations, 0);
}

} // namespace
