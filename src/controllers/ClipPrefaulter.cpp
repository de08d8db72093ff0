/*
 * Populates memory ahead of its writers with madvise, on a thread that start creates and stop
 * joins. _run passes over the regions, calling _bringIn for each, then sleeps until the next look
 * or a stop. _lock guards _stopping alone; _regions needs no lock because it changes only while no
 * thread runs.
 */
#include "controllers/ClipPrefaulter.h"

#include "base/ThreadName.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace Controllers {

namespace {

constexpr auto cLook = std::chrono::milliseconds(50);
// Brought in a stretch at a time, so a stop waits for no more than one.
constexpr std::size_t cStretch = 2 << 20;

} // namespace

ClipPrefaulter::~ClipPrefaulter()
{
    stop();
}

void ClipPrefaulter::start(std::vector<Region> regions)
{
    stop();
    _regions = std::move(regions);
    _stopping = false;
    _thread = std::thread([this] { _run(); });
}

void ClipPrefaulter::stop()
{
    if (!_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(_lock);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
    _regions.clear();
}

void ClipPrefaulter::_run()
{
    setCurrentThreadName("vtrl-clip-mem");
    // Bytes from each region's base that are already dealt with, so a later look continues there.
    std::vector<std::size_t> done(_regions.size(), 0);
    std::unique_lock<std::mutex> guard(_lock);
    while (!_stopping) {
        guard.unlock();
        bool refused = false;
        for (std::size_t i = 0; i < _regions.size() && !refused; ++i)
            refused = !_bringIn(_regions[i], done[i]);
        guard.lock();
        // One refusal ends the work for the remaining regions too; the thread then just waits for
        // stop.
        if (refused)
            _wake.wait(guard, [this] { return _stopping; });
        else
            _wake.wait_for(guard, cLook, [this] { return _stopping; });
    }
}

bool ClipPrefaulter::_bringIn(const Region& region, std::size_t& done)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto base = reinterpret_cast<std::uintptr_t>(region.base);
    // Whole pages inside the region only.
    const std::uintptr_t first = (base + page - 1) / page * page;
    const std::uintptr_t end = (base + region.bytes) / page * page;
    // With an aligned base, 1 MiB filled and 4 MiB ahead, the first look populates 5 MiB in steps
    // of 2, 2 and 1.
    const std::size_t wanted = std::min(region.bytes, region.filled() + region.ahead);
    const std::uintptr_t until = std::min(end, (base + wanted + page - 1) / page * page);
    std::uintptr_t from = std::max(first, (base + done + page - 1) / page * page);
    while (from < until) {
        {
            std::lock_guard<std::mutex> guard(_lock);
            // A stop is not a refusal, hence true.
            if (_stopping)
                return true;
        }
        const std::size_t length = std::min<std::size_t>(cStretch, until - from);
        if (::madvise(reinterpret_cast<void*>(from), length, MADV_POPULATE_WRITE) != 0)
            return false;
        from += length;
    }
    done = std::max(done, static_cast<std::size_t>(until - base));
    return true;
}

} // namespace Controllers
