/*
 * Turns decoder timing measurements into a choice of device for one codec. Readings become a frame
 * rate in rate, add files the rate with its device in a map ordered by rate, and summarise picks
 * the best entry from the filled maps. Decoder::_reinitWith later reads that entry to decide what
 * to open. Separate helpers map a screen size to the folder named after a matching resolution.
 */
#include "video/ffmpeg/DecodersResults.h"

#include "video/ffmpeg/Decoder.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace Core::Video::FFMPEG {

namespace {

const QString cDefaultFolder = QStringLiteral("/1920x1080/");

// " SW" in the listing lines, " SW " in decName.
QString listedName(AVHWDeviceType device)
{
    return device == AV_HWDEVICE_TYPE_NONE ? QStringLiteral(" SW") : DecodersResults::deviceName(device);
}

QString chosenName(AVHWDeviceType device)
{
    return device == AV_HWDEVICE_TYPE_NONE ? QStringLiteral(" SW ") : DecodersResults::deviceName(device);
}

} // namespace

// Keeps the map in ascending order of rate, which summarise relies on when it takes the last two
// entries as the fastest. An entry already stored under the same rate is not overwritten.
void DecodersResults::add(FpsMap& map, int fps, AVHWDeviceType device)
{
    map.emplace_hint(map.lower_bound(fps), fps, device);
}

// Works on its own copy, so sorting leaves the caller's readings in order. With no readings it
// returns 0 and does not touch the median.
int DecodersResults::rate(std::vector<int> readings, int* median)
{
    if (readings.empty())
        return 0;
    std::sort(readings.begin(), readings.end());
    // For an even count this is the upper of the two middle values: 10, 12, 16, 20 gives 16, and
    // 1000 / 16 gives 62. A median of 0 is raised to 1, so the rate tops out at 1000.
    const int value = readings[readings.size() / 2];
    if (median)
        *median = value;
    return 1000 / std::max(1, value);
}

QString DecodersResults::deviceName(AVHWDeviceType device)
{
    if (device == AV_HWDEVICE_TYPE_NONE)
        return QStringLiteral("SW");
    const char* name = av_hwdevice_get_type_name(device);
    return name ? QString::fromLatin1(name) : QString();
}

int DecodersResults::pixelCount(int width, int height, double ratio)
{
    // Each side is rounded before multiplying, so the result is a count of whole pixels: 1536 x
    // 864 at 1.25 gives 1920 x 1080, or 2073600.
    return static_cast<int>(std::lround(width * ratio) * std::lround(height * ratio));
}

QString DecodersResults::folderFor(int pixels)
{
    if (pixels == 0)
        return cDefaultFolder;
    paths.clear();
    // 1360, not 1366: screens of 1366 x 768 take the next folder up.
    paths.insert(921600, QStringLiteral("/1280x720/"));
    paths.insert(1044480, QStringLiteral("/1366x768/"));
    paths.insert(1440000, QStringLiteral("/1600x900/"));
    paths.insert(2073600, QStringLiteral("/1920x1080/"));
    paths.insert(2359296, QStringLiteral("/2048x1152/"));
    paths.insert(3686400, QStringLiteral("/2560x1440/"));
    paths.insert(5760000, QStringLiteral("/3200x1800/"));
    paths.insert(8294400, QStringLiteral("/3840x2160/"));
    // Finds the smallest listed size with at least this many pixels: 1920 x 1200 is 2304000 and
    // lands in the 2048x1152 folder. Above 8294400 nothing fits and the default is used.
    const auto fit = paths.lowerBound(pixels);
    return fit == paths.cend() ? cDefaultFolder : fit.value();
}

void DecodersResults::summarise(const QString& codec)
{
    // Nothing is assigned here, so best stays as it was; _reinitWith checks for an empty map
    // before reading it.
    if (fpsMap.empty()) {
        qCWarning(videoRender).noquote() << "Decoders count for " + codec + " 0!";
        return;
    }
    if (fpsMap.size() == 1) {
        const auto only = fpsMap.cbegin();
        best = Entry{only->first, only->second};
        qCInfo(videoRender).noquote() << "\tOnly " + listedName(only->second) + " pass test, fps:" << only->first;
        // No device passed the "80" set: nothing to report for it.
        fps80 = fps80Map.empty() ? 0 : fps80Map.cbegin()->first;
    } else {
        qCInfo(videoRender) << "Decoder results: ";
        auto rates = fpsMap.cbegin();
        auto rates80 = fps80Map.cbegin();
        // The maps are walked side by side by rank, and the shorter one shows dashes once it runs
        // out. The name belongs to the default rate.
        while (rates != fpsMap.cend() || rates80 != fps80Map.cend()) {
            const QString name = rates != fpsMap.cend() ? listedName(rates->second) : QStringLiteral(" -");
            const QString value = rates != fpsMap.cend() ? QString::number(rates->first) : QStringLiteral("-");
            const QString value80 = rates80 != fps80Map.cend() ? QString::number(rates80->first) : QStringLiteral("-");
            qCInfo(videoRender).noquote() << "\tName: " + name + ", fps(default): " + value + ", fps(80Mb): " + value80;
            if (rates != fpsMap.cend())
                ++rates;
            if (rates80 != fps80Map.cend())
                ++rates80;
        }
        const auto last = std::prev(fpsMap.cend());
        const auto before = std::prev(last);
        best = Entry{last->first, last->second};
        second = Entry{before->first, before->second};
        // Hardware is preferred even when slower. It loses only if its rate is no more than
        // cHardwareEnough and software reaches at least cSoftwareLead times that rate.
        if (best->device == AV_HWDEVICE_TYPE_NONE) {
            // A runner-up in software too (hardware that decoded in software) is no hardware.
            if (second->device == AV_HWDEVICE_TYPE_NONE ||
                (second->fps <= cHardwareEnough && second->fps * cSoftwareLead <= best->fps)) {
                qCInfo(videoRender).noquote() << "\tBest result is SW: " + QString::number(best->fps);
            } else {
                qCInfo(videoRender).noquote() << "\tBest result is SW, but we use HW: " + QString::number(second->fps);
                best = second;
            }
        } else {
            qCInfo(videoRender).noquote() << "\tBest result is HW: " + QString::number(best->fps);
        }
        fps80 = fps80Map.empty() ? 0 : std::prev(fps80Map.cend())->first;
    }
    // Read after the choice above, so rate and name follow the hardware entry when it replaced a
    // faster software one.
    fps = best->fps;
    decName = chosenName(best->device);
}

} // namespace Core::Video::FFMPEG
