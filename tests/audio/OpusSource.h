#pragma once

#include <cstdint>
#include <vector>

struct OpusEncoder;

namespace AudioTest {

// The stream host's side of session sound: a 48 kHz stereo tone in 20 ms Opus packets,
// each in an RTP datagram, and what a plain decoder makes of them.
class OpusSource
{
public:
    using Bytes = std::vector<std::uint8_t>;

    OpusSource(double frequency, double amplitude, int bitrate = 64000);
    ~OpusSource();
    OpusSource(const OpusSource&) = delete;
    OpusSource& operator=(const OpusSource&) = delete;

    // The next count packets of the tone.
    std::vector<Bytes> packets(int count);
    static Bytes datagram(std::uint16_t sequence, const Bytes& payload);
    // The datagrams of consecutive packets from that sequence number on.
    static std::vector<Bytes> datagrams(const std::vector<Bytes>& packets, std::uint16_t firstSequence);
    // What libopus alone decodes them to, 48 kHz stereo.
    static std::vector<std::int16_t> decode(const std::vector<Bytes>& packets);

private:
    OpusEncoder* _encoder = nullptr;
    double _frequency;
    double _amplitude;
    std::size_t _frame = 0;
};

} // namespace AudioTest
