/*
 * Opens a decoding device through FFmpeg and brings its frames into memory, by copying or by
 * mapping depending on the device type recorded in the frame.
 */
#include "video/ffmpeg/HwDevice.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace Core::Video::FFMPEG {

int HwDevice::create(AVHWDeviceType type, AVBufferRef** device)
{
    return av_hwdevice_ctx_create(device, type, nullptr, nullptr, 0);
}

bool HwDevice::holds(const AVFrame* frame) const
{
    return frame->hw_frames_ctx != nullptr;
}

int HwDevice::transfer(AVFrame* dst, const AVFrame* src)
{
    // Call only when holds(src) is true, as hw_frames_ctx is read here.
    const auto* frames = reinterpret_cast<const AVHWFramesContext*>(src->hw_frames_ctx->data);
    switch (frames->device_ctx->type) {
    case AV_HWDEVICE_TYPE_VDPAU:
    case AV_HWDEVICE_TYPE_CUDA:
    case AV_HWDEVICE_TYPE_VAAPI:
    case AV_HWDEVICE_TYPE_VIDEOTOOLBOX:
    case AV_HWDEVICE_TYPE_D3D11VA:
        return av_hwframe_transfer_data(dst, src, 0);
    default:
        return av_hwframe_map(dst, src, AV_HWFRAME_MAP_READ);
    }
}

} // namespace Core::Video::FFMPEG
