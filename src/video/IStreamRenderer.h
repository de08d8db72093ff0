#pragma once

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace Core::Video {

class YUVPtr;
struct frameTimestamp;

// The picture hand-off as the video path sees it: two picture buffers, one filled by the
// decode thread while the renderer paints the other. The latency lock guards the frames'
// time-stamp records, which the receive, decode and render threads all touch; it is all
// the receiver needs, so every other operation has a neutral default (an empty hand-off
// that never makes the decoder wait).
//
// Lock order, outermost first: working, rendering, latency. The decode thread calls
// everything below; the render thread uses the implementation directly.
class IStreamRenderer
{
public:
    virtual ~IStreamRenderer() = default;

    // Both buffers are set.
    virtual bool initialized() const { return false; }
    // New buffers: left becomes the one painted.
    virtual void setTextures(YUVPtr*, YUVPtr*) {}
    // The buffer's picture has been painted (true asks for the right one).
    virtual bool hasPainted(bool) const { return true; }
    virtual bool pixFormatEmpty() const { return true; }
    virtual YUVPtr* workingTexture() const { return nullptr; }
    virtual bool isLeft() { return false; }
    // A newly filled buffer waits to be painted.
    virtual void switchTextureToLeft() {}
    virtual void switchTextureToRight() {}
    // Under the latency lock.
    virtual void setTimestampToLeft(frameTimestamp*) {}
    virtual void setTimestampToRight(frameTimestamp*) {}
    virtual void setFrameNoToLeft(int) {}
    virtual void setFrameNoToRight(int) {}
    virtual void setPictureFormat(AVPixelFormat) {}
    virtual void incEncoded() {}
    virtual int getDiffEncoded() { return 0; }

    virtual void lockWorking() {}
    virtual void unlockWorking() {}
    virtual void lockRendering() {}
    virtual void unlockRendering() {}
    virtual void lockLatency() = 0;
    virtual void unlockLatency() = 0;

    virtual void reset() {}
    virtual void stop() {}
    // The renderer drops both buffers on its next paint: their memory is about to go.
    virtual void pause() {}
    // Pictures handed over in the last second, as the decoder counted them.
    virtual void setRealFPS(int) {}
    virtual int getRealFPS() const { return 0; }
    virtual void setDecoded(bool) {}
    virtual bool isDecoded() { return false; }
    virtual bool needRightBlackLine() { return false; }
    virtual bool needBottomBlackLine() { return false; }
};

} // namespace Core::Video
