#pragma once

extern "C" {
#include <libavutil/hwcontext.h>
}

namespace Core::Video::FFMPEG {

// How the decoder reaches the decoding hardware: creating the device context and bringing
// decoded frames into memory. This one is FFmpeg's own (VA-API on Linux); tests replace it
// to make a software context behave as failing hardware.
class HwDevice
{
public:
    virtual ~HwDevice() = default;
    // 0 and the device context in device, or the library's error code. A null device with
    // 0 leaves the context without one, decoding in software.
    virtual int create(AVHWDeviceType type, AVBufferRef** device);
    // Whether the frame lives in device memory and must be brought over.
    virtual bool holds(const AVFrame* frame) const;
    // 0 or the library's error code.
    virtual int transfer(AVFrame* dst, const AVFrame* src);
};

} // namespace Core::Video::FFMPEG
