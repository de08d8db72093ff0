#pragma once

#include <atomic>
#include <cstddef>

namespace Core::Video::FFMPEG {

// Start-up switches from the command line and the start-up update check. The flag
// number is its byte position in the block; other threads read the block without a
// lock, so each flag is a one-byte lock-free atomic.
struct LaunchOptions
{
    std::atomic<bool> softwareRendering{false};                          // 0
    std::atomic<bool> updateAvailable{false};                            // 1
    std::atomic<bool> forcedUpdate{false};                               // 2
    std::atomic<bool> latestUpdatePossible{false};                       // 3
    std::atomic<bool> reserved[5] = {false, false, false, false, false}; // 4..8 keep the numbering
    std::atomic<bool> forceH264{false};                                  // 9
    std::atomic<bool> forceH265{false};                                  // 10
    std::atomic<bool> sysTrayDisabled{false};                            // 11
    std::atomic<bool> tabletMode{false};                                 // 12
};

static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(sizeof(std::atomic<bool>) == 1);
static_assert(sizeof(LaunchOptions) == 13);
static_assert(offsetof(LaunchOptions, forceH264) == 9);
static_assert(offsetof(LaunchOptions, tabletMode) == 12);

} // namespace Core::Video::FFMPEG
