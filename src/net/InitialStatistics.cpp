/*
 * Collects facts about the machine and turns them into one JSON message. The setters and the owner
 * fill plain fields, and to_json copies a constant template and writes the current values over it,
 * leaving the object unchanged. Moving and clearing are written out by hand because the gateway
 * list has to outlive a reset. Nothing here locks, so filling and serialising need one thread or
 * outside ordering.
 */
#include "net/InitialStatistics.h"

#include "net/Saturate.h"
#include "net/TakeAndClear.h"

#include <cmath>
#include <limits>
#include <string>

namespace Core::Net {

namespace {

using nlohmann::json;

// Every member of "value" but the decoder ones; to_json overwrites each placeholder.
const json cInitialStat = json::object({
    {"type", "statistic"},
    {"action", "computer"},
    {"value", json::object({
                  {"client", json::object({{"type", ""}, {"ver", ""}})},
                  {"gateways", json::array()},
                  {"time_to_start", 0},
                  {"screen", json::array()},
                  {"cpu", ""},
                  {"gpu", ""},
                  {"system", ""},
                  {"RAM", ""},
                  {"network", json::object({{"type", ""}, {"downlink", 0}})},
                  {"timezone", ""},
                  {"sys_language", json::array()},
                  {"nonce_speed", 0},
                  {"refreshRate", 0.0},
              })},
});

// Halves away from zero.
std::int32_t rounded(double value)
{
    return saturatedInt32(std::round(value));
}

} // namespace

InitialStatistics::InitialStatistics(InitialStatistics&& other) noexcept
{
    *this = std::move(other);
}

// Lists the fields one by one, so a field added to the struct must be added here too, or moves and
// clear() leave it behind.
InitialStatistics& InitialStatistics::operator=(InitialStatistics&& other) noexcept
{
    // Without this test a self-move would empty the object's own texts and lists.
    if (this == &other)
        return *this;
    takeAndClear(clientType, other.clientType);
    takeAndClear(clientVersion, other.clientVersion);
    takeAndClear(gateways, other.gateways);
    // Plain numbers are copied and keep their value in the source; only texts and lists go through
    // takeAndClear.
    timeToStart = other.timeToStart;
    takeAndClear(networkType, other.networkType);
    downlink = other.downlink;
    takeAndClear(decoderName, other.decoderName);
    takeAndClear(decoderCodec, other.decoderCodec);
    decoderFps = other.decoderFps;
    decoderFps80 = other.decoderFps80;
    takeAndClear(decoderResults, other.decoderResults);
    screenWidth = other.screenWidth;
    screenHeight = other.screenHeight;
    screenDepth = other.screenDepth;
    takeAndClear(screenDpi, other.screenDpi);
    takeAndClear(cpu, other.cpu);
    takeAndClear(gpu, other.gpu);
    takeAndClear(system, other.system);
    takeAndClear(timezone, other.timezone);
    ram = other.ram;
    takeAndClear(sysLanguages, other.sysLanguages);
    nonceSpeed = other.nonceSpeed;
    refreshRateHz = other.refreshRateHz;
    return *this;
}

nlohmann::json InitialStatistics::to_json() const
{
    // Works on a copy, so the shared template keeps its placeholders for the next call.
    json message = cInitialStat;
    json& value = message["value"];

    value["client"]["type"] = clientType;
    value["client"]["ver"] = clientVersion;

    value["gateways"] = json::array();
    for (const auto& [address, ping] : gateways)
        value["gateways"].push_back({{"host", address}, {"ping", saturatedInt32(ping)}});

    value["time_to_start"] = timeToStart;

    json dpi = json::array();
    for (std::int32_t entry : screenDpi)
        dpi.push_back(entry);
    value["screen"] = json::array({screenWidth, screenHeight, screenDepth, dpi});

    value["cpu"] = cpu;
    value["gpu"] = gpu;
    // The template has no "decoder" member; indexing creates it on this first write.
    value["decoder"]["codec"] = decoderCodec;
    value["decoder"]["name"] = decoderName;
    value["decoder"]["fps(DefaultMb)"] = decoderFps;
    value["decoder"]["fps(80Mb)"] = decoderFps80;

    // "decoders" is created by the first push_back, so with no results the key is absent from the
    // message rather than an empty array.
    for (const DecoderResult& result : decoderResults)
        value["decoders"].push_back({
            {"fps(DefaultMb)", result.fps},
            {"fps(80Mb)", result.fps80},
            {"name", result.name},
            {"codec", result.codec},
        });

    value["system"] = system;
    // A string: the byte count exceeds what the host's JSON numbers keep exactly.
    value["RAM"] = std::to_string(ram);
    value["network"]["type"] = networkType;
    value["network"]["downlink"] = downlink;
    value["timezone"] = timezone;
    value["sys_language"] = json::array();
    for (const std::string& language : sysLanguages)
        value["sys_language"].push_back(language);
    value["nonce_speed"] = nonceSpeed;
    value["refreshRate"] = static_cast<double>(refreshRateHz);
    return message;
}

void InitialStatistics::clear()
{
    // The list is set aside first because the assignment from a fresh object would replace it with
    // an empty one.
    GatewayList kept = std::move(gateways);
    *this = InitialStatistics();
    gateways = std::move(kept);
}

// Logical size times ratio gives device pixels: 1536 x 864 at ratio 1.25 is stored as 1920 x 1080.
// Rounding matters when the product is fractional, as 1365 x 1.5 = 2047.5 becomes 2048.
void InitialStatistics::setScreen(double logicalWidth, double logicalHeight, double ratio, int depth,
                                  double physicalDpi, double logicalDpi)
{
    screenWidth = rounded(logicalWidth * ratio);
    screenHeight = rounded(logicalHeight * ratio);
    screenDepth = depth;
    // Order matters to the reader of the message: physical first, logical second.
    screenDpi = {saturatedInt32(physicalDpi), saturatedInt32(logicalDpi)};
}

void InitialStatistics::setNoScreen()
{
    screenWidth = 1920;
    screenHeight = 1080;
    screenDepth = 24;
    screenDpi = {96, 96};
}

} // namespace Core::Net
