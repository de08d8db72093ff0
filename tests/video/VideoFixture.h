#pragma once

#include "video/IStreamRenderer.h"
#include "video/rs/Decoder.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace VideoTest {

// An access unit for tests that need no real stream: a 4-byte start code, the NAL header of a
// parameter set (key) or of a slice, then a pattern that differs per seed.
inline QByteArray accessUnit(int bytes, bool key, int codec = 0, std::uint8_t seed = 1)
{
    QByteArray unit(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i)
        unit[i] = static_cast<char>((i * 131 + seed * 7 + (i >> 8)) & 0xff);
    const char h264[] = {0, 0, 0, 1, static_cast<char>(key ? 0x67 : 0x41)};
    const char h265[] = {0, 0, 0, 1, static_cast<char>(key ? 0x40 : 0x02), 0x01};
    if (codec == 1)
        unit.replace(0, sizeof h265, h265, sizeof h265);
    else
        unit.replace(0, sizeof h264, h264, sizeof h264);
    return unit.left(bytes);
}

// Every frame the receiver has queued, oldest first.
inline std::vector<QByteArray> drain(Core::Video::RS::Decoder& decoder)
{
    std::vector<QByteArray> frames;
    while (decoder.hasFrames())
        frames.push_back(decoder.nextFrame());
    return frames;
}

// The hand-off's latency lock, which is all the receiver asks of a renderer.
class LatencyLock : public Core::Video::IStreamRenderer
{
public:
    void lockLatency() override
    {
        ++entered;
        mutex.lock();
        ++locks;
    }
    void unlockLatency() override { mutex.unlock(); }

    std::mutex mutex;
    std::atomic<int> entered{0}; // calls that reached the lock, taken or not yet
    std::atomic<int> locks{0};
};

} // namespace VideoTest
