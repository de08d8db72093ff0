#pragma once

namespace Core::Video {

// The clip recorder as the video decoder reaches it; the recorder, in a folder above,
// implements it. Called on the decode thread: the recorder guards its own state.
class IVideoRecorder
{
public:
    virtual ~IVideoRecorder() = default;
    // One encoded access unit as received, without the receiver's group number.
    virtual void addVideoData(const void* bytes, unsigned count) = 0;
    // The picture size changed (or its format).
    virtual void setResolution(int width, int height) = 0;
    virtual bool isRecordingInProgress() const = 0;
};

} // namespace Core::Video
