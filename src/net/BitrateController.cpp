/*
 * Stores the latest bit rate and turns packet loss samples into a grade that rises at once but
 * falls slowly. The grades also feed a running sum, which connectionQuality averages and then
 * empties.
 */
#include "net/BitrateController.h"

#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(brController, "BitrateCtrl")

namespace Core::Net {

namespace {

std::uint8_t classify(float packetLoss)
{
    // NaN fails every comparison and would otherwise end as 0, the best grade. Limits are
    // exclusive: a loss of exactly 5 is still 0.
    if (std::isnan(packetLoss) || packetLoss > 25.0f)
        return 3;
    if (packetLoss > 15.0f)
        return 2;
    if (packetLoss > 5.0f)
        return 1;
    return 0;
}

} // namespace

BitrateController::BitrateController(Websocket::Client* client)
    : client(client)
{
}

void BitrateController::measure(float, float value)
{
    // Out-of-range values would be undefined to convert; pin them to the limits.
    if (std::isnan(value))
        bitrate = 0;
    else if (value >= 2147483648.0f)
        bitrate = std::numeric_limits<std::int32_t>::max();
    else if (value <= -2147483648.0f)
        bitrate = std::numeric_limits<std::int32_t>::min();
    else
        bitrate = static_cast<std::int32_t>(value);
}

void BitrateController::measureCQ(float, float packetLoss)
{
    // After grade 3, two samples of 0 give 2, then 1. The subtraction cannot wrap, since a smaller
    // sample implies a grade of at least 1.
    const std::uint8_t sample = classify(packetLoss);
    // Worse news counts at once; recovery goes one step per sample.
    grade = sample >= grade ? sample : static_cast<std::uint8_t>(grade - 1);
    gradeSum += grade;
    ++gradeCount;
}

std::int32_t BitrateController::connectionQuality()
{
    if (gradeCount == 0)
        return grade;
    const float mean = static_cast<float>(gradeSum) / static_cast<float>(gradeCount);
    // Only the averaging restarts; grade carries over to the next sample.
    gradeSum = 0;
    gradeCount = 0;
    return static_cast<std::int32_t>(std::round(mean));
}

void BitrateController::resetGrade()
{
    grade = 0;
    gradeSum = 0;
    gradeCount = 0;
}

} // namespace Core::Net
