/*
 * Declares a plain value type that collects samples in lists and keeps single values beside them,
 * ready to be turned into JSON, handed on by move or emptied for reuse.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Core::Net {

// The statistic/rtp record: what one ten-second period of the stream looked like.
struct Statistics
{
    std::vector<std::uint32_t> mouseRtt;
    std::vector<std::uint32_t> keyboardRtt;
    std::vector<std::uint32_t> controllerRtt;
    std::vector<std::uint32_t> realBitrates;
    std::vector<std::uint32_t> setBitrates;
    std::uint32_t keyFrames = 0;
    std::uint32_t totalFrames = 0;
    std::uint32_t decodedFrames = 0;
    std::uint32_t brokenFrames = 0;
    std::vector<std::uint32_t> frameRates;
    bool mic = false;
    bool fullscreen = false;
    std::int32_t connectionGrade = 0;
    std::string networkType;
    std::string page;
    // Null until assigned, and null again after a move or clear().
    nlohmann::json errors;
    bool videoRecord = false;

    Statistics() = default;
    Statistics(const Statistics&) = default;
    Statistics& operator=(const Statistics&) = default;
    // Hand-written so that the source's lists end up empty; noexcept lets a vector of records move
    // them when it grows.
    Statistics(Statistics&& other) noexcept;
    Statistics& operator=(Statistics&& other) noexcept;

    nlohmann::json to_json() const;
    void clear();
};

} // namespace Core::Net
