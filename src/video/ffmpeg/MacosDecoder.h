#pragma once

#include "video/ffmpeg/Decoder.h"

#include <atomic>

namespace Core::Video::FFMPEG {

// The decoder with the machine's hardware device: VA-API here (FFmpeg's device where one
// exists), software otherwise. A hardware failure reopens the hardware three times in the
// life of the application, then software; hardware that does not open again goes to
// software at once.
class MacosDecoder : public Decoder
{
    Q_OBJECT
public:
    explicit MacosDecoder(QObject* parent = nullptr, LaunchOptions* options = nullptr);
    ~MacosDecoder() override;

    nlohmann::json decoderErrors() const override;
    void helperInit(AVHWDeviceType type) override;
    void reinitHW() override;
    void fillFormats(QList<AVHWDeviceType>& formats) override;
    int getKey() override;

    static constexpr AVHWDeviceType cDeviceType = AV_HWDEVICE_TYPE_VAAPI;
    static constexpr int cHwRetries = 3;

private:
    std::atomic<int> _hw_retries{0};
};

} // namespace Core::Video::FFMPEG
