#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct pa_simple;

namespace AudioTest {

// One stream of the test's own on the run's sound server, 48 kHz 16-bit: recording what a
// sink plays (from its monitor), or playing a tone into a sink, on a thread of its own
// until it goes.
class PulseStream
{
public:
    static PulseStream recordMonitor(const QString& sinkName, unsigned channels);
    static PulseStream playTone(const QString& sinkName, double frequency, double amplitude);
    PulseStream(PulseStream&& other) = delete;
    ~PulseStream();

    // What was recorded so far, interleaved.
    std::vector<std::int16_t> samples() const;
    unsigned channels() const { return _channels; }

private:
    PulseStream(bool record, const QString& device, unsigned channels, double frequency, double amplitude);
    void _loop(double frequency, double amplitude);

    bool _record;
    unsigned _channels;
    pa_simple* _stream = nullptr;
    std::atomic<bool> _stop{false};
    mutable std::mutex _lock;
    std::vector<std::int16_t> _samples;
    std::thread _thread;
};

} // namespace AudioTest
