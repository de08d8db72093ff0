#pragma once

#include "net/Enumerator.h"
#include "net/InitialStatistics.h"
#include "net/StatSender.h"
#include "net/Statistics.h"

#include <QLoggingCategory>
#include <QObject>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>

Q_DECLARE_LOGGING_CATEGORY(statistic)

class QTimer;
class QWindow;

namespace VtrlUI {
class UIModel;
}

namespace Core::Net {

class BitrateController;
class IDecoderStats;
class IReceiverStats;
class SpeedTester;

namespace Websocket {
class Client;
}

// The statistics of a streaming session: samples the video path once a second, sends
// stream/bitrate every second and statistic/rtp every ten seconds, feeds the connection
// grade, and sends statistic/computer once per connection.
class Statistic : public QObject
{
    Q_OBJECT
public:
    // Steady-clock nanoseconds.
    using Clock = std::function<std::int64_t()>;

    // The cadence; tests shorten it. The send timer starts sendDelayMs after the gather
    // timer so that each regular message includes the gather just before it.
    struct Timings
    {
        int gatherMs = 1000;
        int sendMs = 10000;
        int sendDelayMs = 150;
    };

    Statistic(Websocket::Client* client, IDecoderStats* videoDecoder, IReceiverStats* fecReceiver, QWindow* window,
              SpeedTester* tester, BitrateController* bitrateController, VtrlUI::UIModel* uiModel);
    ~Statistic() override;

    // Take effect at the next start.
    void setTimings(const Timings& value);
    void setClock(Clock value);

    void start();
    void stop();
    void reset();
    void resetFrameCounters();

    void logStartStream();
    void updateStartStream();

    void receivedBitrate(std::uint32_t bitrate);
    void setGateways(const InitialStatistics::GatewayList& gateways);
    void setNonce(std::int32_t speed);
    void setRefreshRate(float hz);
    float refreshRate() const;
    void setScreenSize(const QSize& size);
    QSize screenSize() const;
    void setMicStateProvider(std::function<bool()> provider);

    unsigned lastReceivedFrames() const { return lastIntervalReceived.load(); }
    unsigned lastFPS() const { return lastIntervalDecoded.load(); }

    void sendInitialStatistic();

signals:
    void updateStats();

private slots:
    void _gatherStatistic();
    void _sendStatistic();

private:
    friend class StatisticTest;

    static constexpr std::int64_t cUnset = std::numeric_limits<std::int64_t>::max();

    void _resetFrameCountersLocked();
    void _fillInitialLocked();

    Websocket::Client* client;
    IDecoderStats* videoDecoder;
    IReceiverStats* fecReceiver;
    QWindow* window;
    SpeedTester* tester;
    BitrateController* bitrateController;
    VtrlUI::UIModel* uiModel;
    Statistics regularStats;
    InitialStatistics initialStats;
    std::function<bool()> micStateProvider;
    StatSender sender;
    std::int64_t lastGather = cUnset;
    std::int64_t startStreamTime = 0;
    float displayRefreshRate = 60.0f;
    QSize displaySize{1920, 1080};
    std::uint32_t lastSetBitrate = 0;
    std::uint32_t baseDecoded = 0;
    std::uint32_t baseTotal = 0;
    std::uint32_t baseFailed = 0;
    std::atomic<std::uint32_t> lastIntervalReceived{0};
    std::atomic<std::uint32_t> lastIntervalDecoded{0};
    bool initialSent = false;
    QTimer* gatherTimer;
    QTimer* sendTimer;
    QTimer* sendDelayTimer;
    Enumerator enumerator;
    mutable std::mutex statsMutex;

    Timings timings;
    Clock clock;
};

} // namespace Core::Net
