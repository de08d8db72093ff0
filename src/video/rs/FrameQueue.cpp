#include "video/rs/FrameQueue.h"

namespace Core::Video::RS {

namespace {

constexpr std::size_t cInitialCapacity = 64;

// Empties a buffer but keeps its memory for the next frame when nobody else holds it.
void emptyKeepingCapacity(QByteArray& buffer)
{
    if (buffer.isDetached())
        buffer.resize(0);
    else
        buffer = QByteArray();
}

} // namespace

FrameQueue::FrameQueue()
    : _frames(cInitialCapacity)
{
}

FrameQueue::Offered FrameQueue::offer(Kind kind)
{
    std::lock_guard<std::mutex> guard(_lock);
    Outcome outcome = Outcome::Broken;
    if (kind == Kind::Key)
        outcome = _waitKey.exchange(false) ? Outcome::FirstKey : Outcome::Key;
    else if (kind == Kind::Other)
        outcome = _waitKey.load() ? Outcome::BeforeKey : Outcome::Other;
    if (outcome == Outcome::Key || outcome == Outcome::FirstKey || outcome == Outcome::Other) {
        if (_count == _frames.size()) {
            // Rare: the decoder fell far behind. Unwrap the ring into a larger one.
            std::vector<QByteArray> larger(_frames.size() * 2);
            for (std::size_t i = 0; i < _count; ++i)
                larger[i].swap(_frames[(_head + i) % _frames.size()]);
            _frames.swap(larger);
            _head = 0;
        }
        // The slot's old buffer becomes the next frame's.
        _frames[(_head + _count) % _frames.size()].swap(_frame);
        ++_count;
    }
    emptyKeepingCapacity(_frame);
    return {outcome, _count};
}

int FrameQueue::count() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return static_cast<int>(_count);
}

const QByteArray& FrameQueue::next()
{
    std::lock_guard<std::mutex> guard(_lock);
    if (_count == 0) {
        emptyKeepingCapacity(_current);
        return _current;
    }
    const std::size_t taken = _head;
    _current.swap(_frames[taken]);
    _head = (_head + 1) % _frames.size();
    --_count;
    // The buffer handed out last time goes where the next queued frame swaps its own in,
    // so it is reused at once rather than a ring's length later.
    _frames[taken].swap(_frames[(_head + _count) % _frames.size()]);
    return _current;
}

void FrameQueue::restartBuilding()
{
    emptyKeepingCapacity(_frame);
}

void FrameQueue::clear()
{
    std::lock_guard<std::mutex> guard(_lock);
    _dropQueued();
}

void FrameQueue::reset()
{
    std::lock_guard<std::mutex> guard(_lock);
    _dropQueued();
    emptyKeepingCapacity(_frame);
}

void FrameQueue::_dropQueued()
{
    _head = 0;
    _count = 0;
    _waitKey = true;
}

} // namespace Core::Video::RS
