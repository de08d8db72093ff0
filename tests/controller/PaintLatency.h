#pragma once

#include "controller/Controller.h"
#include "video/FBOContext.h"
#include "video/FrameTimestamp.h"
#include "video/rs/Decoder.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

// Each painted frame's way from its last datagram (its group complete) to its paint end,
// beside its decode time, read from the video receiver's time stamps before the decoder's
// once-a-second tick takes them. The GUI thread runs its event loop meanwhile, as it does in
// the client: nothing here sleeps on it. Only frames whose last datagram came during the
// sample count: the receiver still holds up to a second of frames from before, painted while
// the caller's own wait may have slept between turns of the loop.
struct PaintLatency
{
    using Points = std::array<std::int64_t, Core::Video::frameTimestamp::cPoints>;
    // By group number: each frame's stamps as its first paint left them.
    std::map<int, Points> frames;

    void sample(Global::Controller& controller, Core::Video::FBOContext& context, int durationMs)
    {
        const std::int64_t since = nowNs();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            context.lockLatency();
            const QMap<int, Core::Video::frameTimestamp*>* stamps = controller.videoReceiver()->getTsMap();
            for (auto it = stamps->cbegin(); it != stamps->cend(); ++it) {
                if (!it.value())
                    continue;
                const auto& points = it.value()->points;
                const bool complete = std::none_of(std::begin(points), std::end(points), [](std::int64_t t) {
                    return t == Core::Video::frameTimestamp::cUnset || t == 0;
                });
                if (complete && points[0] >= since)
                    std::copy(std::begin(points), std::end(points), frames[it.key()].begin());
            }
            context.unlockLatency();
        });
        tick.start(5);
        QEventLoop loop;
        QTimer::singleShot(durationMs, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // The clock of the receiver's and the renderer's stamps.
    static std::int64_t nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Milliseconds from one stamp to another, frame by frame.
    std::vector<double> span(int from, int to) const
    {
        std::vector<double> ms;
        for (const auto& [group, points] : frames)
            ms.push_back(
                static_cast<double>(points[static_cast<std::size_t>(to)] - points[static_cast<std::size_t>(from)]) /
                1e6);
        return ms;
    }
    std::vector<double> toPaintEnd() const { return span(0, 4); }
    std::vector<double> decode() const { return span(1, 2); }

    static double percentile(std::vector<double> values, double p)
    {
        if (values.empty())
            return 0.0;
        std::sort(values.begin(), values.end());
        return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
    }
};
