#pragma once

#include "net/IDecoderStats.h"

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/hwcontext.h>
}

#include <QMap>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace Core::Video::FFMPEG {

// One codec's results of the start-up benchmark: each device's rates (frames per second) on
// the "default" and the "80" sample sets and the device chosen to decode the codec with.
struct DecodersResults
{
    using FpsMap = std::multimap<int, AVHWDeviceType>;
    struct Entry
    {
        int fps = 0;
        AVHWDeviceType device = AV_HWDEVICE_TYPE_NONE;
    };

    // A software rate beats the runner-up hardware only when that one is below 58 and the
    // software is 1.3 times as fast.
    static constexpr int cHardwareEnough = 57;
    static constexpr double cSoftwareLead = 1.3;

    // The screen's pixel count to its sample folder ("/1280x720/" ...), ascending.
    QMap<int, QString> paths;
    FpsMap fpsMap;
    FpsMap fps80Map;
    std::vector<Core::Net::IDecoderStats::BenchmarkResult> tests;
    std::optional<Entry> best;
    std::optional<Entry> second;
    int fps = 0;
    int fps80 = 0;
    QString decName;
    AVCodecID codecId = AV_CODEC_ID_H264;

    // Before the earlier entries of the same rate: with hardware tested first, a tie leaves
    // the hardware last, where the choice looks.
    static void add(FpsMap& map, int fps, AVHWDeviceType device);
    // 1000 / the median of the readings (the one at size / 2 once sorted, at least 1 ms);
    // median gets the reading taken.
    static int rate(std::vector<int> readings, int* median = nullptr);
    // "SW" for software, else the device's FFmpeg name.
    static QString deviceName(AVHWDeviceType device);
    // The pixel count a screen of that size in points gives at that pixel ratio.
    static int pixelCount(int width, int height, double ratio);

    // The folder under the codec's samples for a screen of that many pixels: the smallest
    // that holds it, 1920x1080 when none does or the count is unknown (0), which also leaves
    // the table empty.
    QString folderFor(int pixels);
    // Chooses best, second, fps, fps80 and decName from the maps, with its log lines.
    void summarise(const QString& codec);
};

} // namespace Core::Video::FFMPEG
