#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Core::Net {

// What the statistic/computer message tells the host about this machine, once per
// connection. Texts are UTF-8.
struct InitialStatistics
{
    // Gateway address and its average ping in milliseconds.
    using Gateway = std::pair<std::string, float>;
    using GatewayList = std::vector<Gateway>;

    struct DecoderResult
    {
        std::int32_t fps = 0;   // default-bit-rate sample
        std::int32_t fps80 = 0; // 80 Mbit/s sample
        std::string name;
        std::string codec;
    };

    std::string clientType;
    std::string clientVersion;
    GatewayList gateways;
    std::int32_t timeToStart = 0;
    std::string networkType;
    std::int32_t downlink = 0;
    std::string decoderName;
    std::string decoderCodec;
    std::int32_t decoderFps = 0;
    std::int32_t decoderFps80 = 0;
    std::vector<DecoderResult> decoderResults;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::int32_t screenDepth = 0;
    std::vector<std::int32_t> screenDpi;
    std::string cpu;
    std::string gpu;
    std::string system;
    std::string timezone;
    std::uint64_t ram = 0;
    std::vector<std::string> sysLanguages;
    std::int32_t nonceSpeed = 0;
    float refreshRateHz = 0.0f;

    InitialStatistics() = default;
    InitialStatistics(const InitialStatistics&) = default;
    InitialStatistics& operator=(const InitialStatistics&) = default;
    InitialStatistics(InitialStatistics&& other) noexcept;
    InitialStatistics& operator=(InitialStatistics&& other) noexcept;

    nlohmann::json to_json() const;
    // Everything back to its default except the gateways, which the controller owns.
    void clear();

    // Screen values from a screen's logical size, device-pixel ratio, depth and dots per
    // inch; the size is reported in device pixels.
    void setScreen(double logicalWidth, double logicalHeight, double ratio, int depth, double physicalDpi,
                   double logicalDpi);
    // The values reported when there is no screen at all.
    void setNoScreen();
};

} // namespace Core::Net
