#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Core::Net {

// A fixed ring of samples between one producing and one consuming thread, each side under
// its own lock. Two monotonic counters (written, read) say what it holds: each side writes
// only its own counter, so no flag is ever written by both and the size is their
// difference. Writes are cut to the free space; nothing stored is overwritten.
template <typename T, std::size_t N>
class CBuffer
{
public:
    CBuffer()
        : _storage(std::make_unique<T[]>(N))
    {
    }
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;

    static constexpr std::size_t capacity() { return N; }

    // Callable without a lock: the read counter is taken first, so the difference can only
    // grow past the truth by what was written meanwhile, which the clamp bounds.
    std::size_t size() const
    {
        const std::uint64_t read = _read.load(std::memory_order_acquire);
        const std::uint64_t written = _written.load(std::memory_order_acquire);
        return static_cast<std::size_t>(std::min<std::uint64_t>(written - read, N));
    }
    std::size_t freeSpace() const { return N - size(); }

    // Index of the oldest stored element and of the next free one, for the logs.
    std::size_t readPosition() const { return static_cast<std::size_t>(_read.load(std::memory_order_acquire) % N); }
    std::size_t writePosition() const { return static_cast<std::size_t>(_written.load(std::memory_order_acquire) % N); }

    std::size_t write(const T* source, std::size_t count)
    {
        std::lock_guard<std::mutex> guard(_writerLock);
        const std::uint64_t written = _written.load(std::memory_order_relaxed);
        const std::uint64_t stored = written - _read.load(std::memory_order_acquire);
        const std::size_t n = std::min<std::size_t>(count, N - static_cast<std::size_t>(stored));
        const std::size_t at = static_cast<std::size_t>(written % N);
        const std::size_t first = std::min(n, N - at);
        std::copy_n(source, first, _storage.get() + at);
        std::copy_n(source + first, n - first, _storage.get());
        _written.store(written + n, std::memory_order_release);
        return n;
    }

    std::size_t read(T* destination, std::size_t count)
    {
        std::lock_guard<std::mutex> guard(_readerLock);
        const std::uint64_t read = _read.load(std::memory_order_relaxed);
        const std::uint64_t stored = _written.load(std::memory_order_acquire) - read;
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, stored));
        const std::size_t at = static_cast<std::size_t>(read % N);
        const std::size_t first = std::min(n, N - at);
        std::copy_n(_storage.get() + at, first, destination);
        std::copy_n(_storage.get(), n - first, destination + first);
        _read.store(read + n, std::memory_order_release);
        return n;
    }

    // Drops the oldest elements so that at most the newest count stay.
    void keepLast(std::size_t count)
    {
        std::lock_guard<std::mutex> guard(_readerLock);
        const std::uint64_t written = _written.load(std::memory_order_acquire);
        if (written - _read.load(std::memory_order_relaxed) > count)
            _read.store(written - count, std::memory_order_release);
    }

    // Reader lock first, then the writer lock: the one lock order of the ring. The counters
    // only ever grow, so a size taken without a lock never sees the read counter ahead.
    void clear()
    {
        std::lock_guard<std::mutex> reader(_readerLock);
        std::lock_guard<std::mutex> writer(_writerLock);
        std::fill_n(_storage.get(), N, T{});
        _read.store(_written.load(std::memory_order_relaxed), std::memory_order_release);
    }

private:
    std::unique_ptr<T[]> _storage;
    std::atomic<std::uint64_t> _read{0};
    std::atomic<std::uint64_t> _written{0};
    std::mutex _readerLock;
    std::mutex _writerLock;
};

} // namespace Core::Net
