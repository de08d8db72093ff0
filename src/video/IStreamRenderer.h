#pragma once

namespace Core::Video {

// The picture hand-off as the video path sees it. The latency lock guards the frames'
// time-stamp records, which the receive, decode and render threads all touch.
class IStreamRenderer
{
public:
    virtual ~IStreamRenderer() = default;
    virtual void lockLatency() = 0;
    virtual void unlockLatency() = 0;
};

} // namespace Core::Video
