#pragma once

#include <QByteArray>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Core::Video::RS {

// Whole frames from the receive thread to the decode thread. Buffers circulate between the
// queue, the frame being built and the frame handed out last, so steady intake allocates
// none. Until a key frame comes, other frames are not queued. The frame being built is the
// receive thread's; everything else is under the queue lock.
class FrameQueue
{
public:
    enum class Kind { Broken, Key, Other };
    enum class Outcome { Broken, Key, FirstKey, Other, BeforeKey };

    struct Offered
    {
        Outcome outcome;
        std::size_t waiting; // frames in the queue afterwards
    };

    FrameQueue();

    // The frame being built; receive thread only.
    QByteArray& building() { return _frame; }
    // Empties it, keeping its memory.
    void restartBuilding();
    // Queues the frame being built when it is of use and empties the building buffer.
    Offered offer(Kind kind);

    int count() const;
    // The oldest frame, or an empty array; valid until the next call.
    const QByteArray& next();
    // Drops the queued frames and waits for a key frame.
    void clear();
    // ... and empties the frame being built.
    void reset();

    bool waitingForKey() const { return _waitKey.load(); }
    void waitForKey() { _waitKey = true; }

private:
    void _dropQueued();

    mutable std::mutex _lock;
    QByteArray _frame;
    std::vector<QByteArray> _frames; // ring of queued frames
    std::size_t _head = 0;
    std::size_t _count = 0;
    QByteArray _current;
    std::atomic<bool> _waitKey{true};
};

} // namespace Core::Video::RS
