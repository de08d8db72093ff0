/*
 * Opens one blocking stream through PulseAudio's simple API and serves it from a thread of its
 * own, either appending recorded chunks to a locked buffer or writing a continuous tone. The
 * blocking reads and writes pace the loop, so it needs no timer. If the stream cannot be opened,
 * no thread starts and the samples stay empty.
 */
#include "PulseStream.h"

#include "Signals.h"

#include <pulse/simple.h>

namespace AudioTest {

namespace {

constexpr unsigned cRate = 48000;
// 10 ms at 48 kHz.
constexpr std::size_t cChunkFrames = 480;

} // namespace

PulseStream PulseStream::recordMonitor(const QString& sinkName, unsigned channels)
{
    // PulseAudio offers what a sink plays as a source named after it with this suffix. The
    // returned object is built in place, which is why the deleted move constructor is no obstacle.
    return PulseStream(true, sinkName + QStringLiteral(".monitor"), channels, 0, 0);
}

PulseStream PulseStream::playTone(const QString& sinkName, double frequency, double amplitude)
{
    return PulseStream(false, sinkName, 2, frequency, amplitude);
}

PulseStream::PulseStream(bool record, const QString& device, unsigned channels, double frequency, double amplitude)
    : _record(record),
      _channels(channels)
{
    const pa_sample_spec spec{PA_SAMPLE_S16LE, cRate, static_cast<std::uint8_t>(channels)};
    // Small fragments and a short queue: what the test hears is close to what the sink played.
    const std::uint32_t bytes = cChunkFrames * channels * sizeof(std::int16_t);
    // In stereo a chunk is 480 * 2 * 2 = 1920 bytes: playback aims at two chunks queued, 20 ms,
    // and recording delivers one at a time. The value -1 leaves a field to the server.
    const pa_buffer_attr attributes{static_cast<std::uint32_t>(-1), 2 * bytes, static_cast<std::uint32_t>(-1),
                                    static_cast<std::uint32_t>(-1), bytes};
    int error = 0;
    const QByteArray name = device.toUtf8();
    _stream = pa_simple_new(nullptr, "vtrl-test", record ? PA_STREAM_RECORD : PA_STREAM_PLAYBACK, name.constData(),
                            record ? "monitor" : "tone", &spec, nullptr, &attributes, &error);
    if (_stream)
        _thread = std::thread([this, frequency, amplitude] { _loop(frequency, amplitude); });
}

PulseStream::~PulseStream()
{
    // The order matters: the flag ends the loop once its current read or write returns, and the
    // stream may be freed only after the thread that uses it has been joined.
    _stop = true;
    if (_thread.joinable())
        _thread.join();
    if (_stream)
        pa_simple_free(_stream);
}

void PulseStream::_loop(double frequency, double amplitude)
{
    std::size_t frame = 0;
    std::vector<std::int16_t> chunk(cChunkFrames * _channels);
    while (!_stop) {
        int error = 0;
        if (_record) {
            // An error ends the thread for good; what was recorded before remains readable.
            if (pa_simple_read(_stream, chunk.data(), chunk.size() * sizeof(std::int16_t), &error) < 0)
                return;
            // Locked only after the blocking read, so samples() does not have to wait for the next
            // chunk to arrive.
            std::lock_guard<std::mutex> guard(_lock);
            _samples.insert(_samples.end(), chunk.begin(), chunk.end());
        } else {
            chunk = Signals::tone(cRate, _channels, cChunkFrames, frequency, amplitude, frame);
            // Carries the tone's position into the next chunk, so there is no jump in phase
            // between chunks.
            frame += cChunkFrames;
            if (pa_simple_write(_stream, chunk.data(), chunk.size() * sizeof(std::int16_t), &error) < 0)
                return;
        }
    }
}

std::vector<std::int16_t> PulseStream::samples() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _samples;
}

} // namespace AudioTest
