#pragma once

#include "controllers/ClipVideoBuffer.h"

#include <QLoggingCategory>
#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstddef>
#include <cstdint>
#include <vector>

struct AVFormatContext;
struct AVStream;
struct SwrContext;

Q_DECLARE_LOGGING_CATEGORY(videoRecorderController)

namespace Controllers {

// Writes one clip as MP4: the access units muxed as they were received, spread evenly over
// the second they arrived in, and the sound (the session's, mixed with the microphone's when
// there is about as much of it) encoded with the container's audio codec.
class ClipWriter
{
public:
    struct Content
    {
        AVCodecID codec = AV_CODEC_ID_H264;
        // The picture size when the stream's parameter sets do not tell it.
        int width = 1920;
        int height = 1080;
        int framerate = 60;
        const ClipVideoBuffer* video = nullptr;
        std::size_t units = 0;
        // Units per counted second, in order.
        std::vector<int> perSecond;
        const std::int16_t* session = nullptr;
        std::size_t sessionSamples = 0;
        const std::int16_t* mic = nullptr;
        std::size_t micSamples = 0;
        int elapsedSeconds = 0;
    };

    // A second with more units than this is left out.
    static constexpr int cMaxUnitsPerSecond = 200;

    explicit ClipWriter(const Content& content);
    ~ClipWriter();
    ClipWriter(const ClipWriter&) = delete;
    ClipWriter& operator=(const ClipWriter&) = delete;

    // False when the file could not be written whole; what was written is then incomplete.
    bool write(const QString& path);

    static std::int16_t mix(std::int16_t session, std::int16_t mic);
    // Whether the unit holds a picture that decodes on its own.
    static bool isKeyUnit(AVCodecID codec, const std::uint8_t* data, int size);

private:
    bool _addVideo();
    bool _addAudio();
    bool _writeVideo();
    bool _writeAudio();
    bool _drainAudio(bool flush);
    void _close(bool trailer);

    const Content& _content;
    AVFormatContext* _oc = nullptr;
    AVStream* _videoStream = nullptr;
    AVStream* _audioStream = nullptr;
    AVCodecContext* _audioCtx = nullptr;
    AVFrame* _audioFrame = nullptr;
    AVFrame* _audioTmp = nullptr;
    AVPacket* _packet = nullptr;
    SwrContext* _resampler = nullptr;
    bool _fileOpen = false;
    bool _writeFailed = false;
};

} // namespace Controllers
