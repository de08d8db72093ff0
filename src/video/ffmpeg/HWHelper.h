#pragma once

struct AVFrame;

namespace Core::Video::FFMPEG {

// Reaches the planes of a hardware-decoded frame and copies them where the renderer can
// upload from; the decoder's helperInit hook may install one instead of the library's
// transfer. Used by the decode thread only.
class HWHelper
{
public:
    virtual ~HWHelper() = default;
    // Points dst at a memory copy of the hardware frame's planes.
    virtual bool takeFrame(AVFrame* hwFrame, AVFrame* dst, int width, int height) = 0;
    // After the picture was handed to the renderer.
    virtual void closeFrame() = 0;
    // Frees what takeFrame allocated; the next takeFrame allocates again.
    virtual void reset() = 0;
};

} // namespace Core::Video::FFMPEG
