/*
 * Moves, serialises and empties the record of one statistics period. Move assignment carries the
 * rules: it drains the lists, strings and errors of the source but only copies its counters and
 * flags. The move constructor and clear() both go through it, so a field added to the record must
 * be added there as well as in to_json. to_json only reads the record; emptying it is a separate
 * call.
 */
#include "net/Statistics.h"

#include "net/TakeAndClear.h"

#include <utility>

namespace Core::Net {

namespace {

using nlohmann::json;

// The members every regular message carries; to_json overwrites each placeholder.
const json cRegularStat = json::object({
    {"type", "statistic"},
    {"action", "rtp"},
    {"value",
     json::object({
         {"rtt", json::object({{"mouse", json::array()}, {"keyboard", json::array()}, {"controller", json::array()}})},
         {"bitrate", json::object({{"real", json::array()}, {"set", json::array()}})},
         {"frames", json::object({{"key", 0}, {"total", 0}, {"decoded", 0}, {"rate", json::array()}})},
         {"mic", false},
         {"network", json::object({{"type", ""}})},
         {"page", ""},
         {"fullscreen", false},
         {"poor_connection", 0},
     })},
});

json numbers(const std::vector<std::uint32_t>& values)
{
    // Starting from json::array() makes an empty list go out as [] and not as null, which a
    // default json value would give.
    json list = json::array();
    for (std::uint32_t v : values)
        list.push_back(v);
    return list;
}

} // namespace

Statistics::Statistics(Statistics&& other) noexcept
{
    *this = std::move(other);
}

Statistics& Statistics::operator=(Statistics&& other) noexcept
{
    // Without this check takeAndClear would empty the record's own lists.
    if (this == &other)
        return *this;
    takeAndClear(mouseRtt, other.mouseRtt);
    takeAndClear(keyboardRtt, other.keyboardRtt);
    takeAndClear(controllerRtt, other.controllerRtt);
    takeAndClear(realBitrates, other.realBitrates);
    takeAndClear(setBitrates, other.setBitrates);
    // Plain values stay in the source: after a move from a record with totalFrames 600 it still
    // reads 600, until clear().
    keyFrames = other.keyFrames;
    totalFrames = other.totalFrames;
    decodedFrames = other.decodedFrames;
    brokenFrames = other.brokenFrames;
    takeAndClear(frameRates, other.frameRates);
    mic = other.mic;
    fullscreen = other.fullscreen;
    connectionGrade = other.connectionGrade;
    takeAndClear(networkType, other.networkType);
    takeAndClear(page, other.page);
    errors = std::move(other.errors);
    other.errors = json();
    videoRecord = other.videoRecord;
    return *this;
}

nlohmann::json Statistics::to_json() const
{
    json message = cRegularStat;
    json& value = message["value"];
    value["rtt"]["mouse"] = numbers(mouseRtt);
    value["rtt"]["keyboard"] = numbers(keyboardRtt);
    value["rtt"]["controller"] = numbers(controllerRtt);
    value["bitrate"]["real"] = numbers(realBitrates);
    value["bitrate"]["set"] = numbers(setBitrates);
    value["frames"]["key"] = keyFrames;
    value["frames"]["total"] = totalFrames;
    value["frames"]["decoded"] = decodedFrames;
    // Absent from the template; operator[] adds the missing key, as it does for downlink, errors
    // and videoRecord.
    value["frames"]["broken"] = brokenFrames;
    value["frames"]["rate"] = numbers(frameRates);
    value["mic"] = mic;
    value["network"]["type"] = networkType;
    value["network"]["downlink"] = 0;
    value["page"] = page;
    value["errors"] = errors;
    value["videoRecord"] = videoRecord;
    value["fullscreen"] = fullscreen;
    value["poor_connection"] = connectionGrade;
    return message;
}

// A fresh temporary supplies the defaults, so the counters return to 0 here too.
void Statistics::clear()
{
    *this = Statistics();
}

} // namespace Core::Net
