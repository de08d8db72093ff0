#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Controllers {

// Brings in the pages that a clip's feeding threads write next, from a thread of its own
// ("vtrl-clip-mem"), so that they never write to fresh memory: the first write to a page
// costs the kernel's zeroing and mapping, which takes longer than copying the page. It keeps
// a stretch ahead of how far each region is filled, looking every 50 ms; a feeder faster than
// that still finds its pages, only later. Where the kernel cannot bring pages in without
// writing them, it does nothing.
class ClipPrefaulter
{
public:
    struct Region
    {
        const void* base = nullptr;
        std::size_t bytes = 0;
        // How far the feeder has written, read on the prefaulter's thread.
        std::function<std::size_t()> filled;
        std::size_t ahead = 0;
    };

    ClipPrefaulter() = default;
    ~ClipPrefaulter();
    ClipPrefaulter(const ClipPrefaulter&) = delete;
    ClipPrefaulter& operator=(const ClipPrefaulter&) = delete;

    // Owner's thread; the regions stay valid until stop.
    void start(std::vector<Region> regions);
    void stop();

private:
    void _run();
    // False when the kernel refuses to bring pages in.
    bool _bringIn(const Region& region, std::size_t& done);

    std::vector<Region> _regions;
    std::thread _thread;
    std::mutex _lock;
    std::condition_variable _wake;
    bool _stopping = false;
};

} // namespace Controllers
