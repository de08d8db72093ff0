#pragma once

namespace Core::Audio {

// Where session sound and microphone sound go while a clip is recorded: 48 kHz stereo
// 16-bit samples, counted in samples. The engine calls it from the UDP receive thread
// (session sound) and the uplink thread (microphone), never from a device callback.
class IAudioRecorder
{
public:
    virtual ~IAudioRecorder() = default;
    virtual bool isRecordingInProgress() const = 0;
    virtual void addAudioOutData(void* samples, unsigned count) = 0;
    virtual void addAudioInData(void* samples, unsigned count) = 0;
};

} // namespace Core::Audio
