#pragma once

#include <QLoggingCategory>

#include <cstdint>

Q_DECLARE_LOGGING_CATEGORY(brController)

namespace Core::Net {

namespace Websocket {
class Client;
}

// The host's last bit rate and a connection grade from 0 (good) to 3 (poor) drawn from
// the video packet loss. Used on the GUI thread only.
class BitrateController
{
public:
    explicit BitrateController(Websocket::Client* client);

    // Only the second value, the host's bit rate, is kept.
    void measure(float, float bitrate);
    std::int32_t currentBitrate() const { return bitrate; }

    // One sample per gather; the frame loss does not count toward the grade.
    void measureCQ(float frameLoss, float packetLoss);
    std::uint8_t poorConnection() const { return grade; }
    // Rounded mean grade of the samples since the previous call.
    std::int32_t connectionQuality();

    // A new stream owes nothing to the previous one's connection.
    void resetGrade();

private:
    Websocket::Client* client;
    std::int32_t bitrate = 0;
    std::uint8_t grade = 0;
    std::int32_t gradeSum = 0;
    std::int32_t gradeCount = 0;
};

} // namespace Core::Net
