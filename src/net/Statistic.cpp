/*
 * Gathers streaming figures on one timer and reports them on another, and builds a separate record
 * of the machine and its display. Each gather subtracts saved base counts from the running
 * counters, adds the results to the regular record and passes them to the client, the bitrate
 * controller and the stream model. Each send adds totals and current state, hands the record to
 * the sender and clears it. start() runs the gather timer at once and the send timer after a
 * delay; stop() ends both and lets the initial record go out again. statsMutex guards the bases,
 * the clock and the initial record.
 */
#include "net/Statistic.h"

#include "base/AppInfo.h"
#include "base/CrossThread.h"
#include "net/BitrateController.h"
#include "net/Client.h"
#include "net/IDecoderStats.h"
#include "net/IReceiverStats.h"
#include "net/Messages.h"
#include "net/Saturate.h"
#include "net/SpeedTester.h"
#include "platform/Info.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/VideoRecordingModel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QSysInfo>
#include <QTimeZone>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(statistic, "Statistic")

namespace Core::Net {

namespace {

constexpr std::int64_t cNsPerMs = 1000000;

// Toward zero, pinned to the range; not-a-number and negatives read as 0.
std::uint32_t toUnsigned(double value)
{
    // Written as a negated test because every comparison with not-a-number is false: a plain value
    // <= 0.0 would let it through to the cast, which is undefined for it.
    if (!(value > 0.0))
        return 0;
    if (value >= 4294967295.0)
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

// With a base of 100, a reading of 130 gives 30. A reading of 5 gives 0 for that round, and since
// the caller then stores 5 as its new base, the next round counts normally again.
std::uint32_t delta(std::uint32_t value, std::uint32_t base)
{
    // A counter reset by its owner between two reads starts over, never wraps.
    return value >= base ? value - base : 0;
}

std::vector<std::uint32_t> milliseconds(const std::vector<std::int32_t>& rtts)
{
    // Keeps one entry per measurement in the same order; a negative time becomes 0 instead of a
    // huge unsigned number.
    std::vector<std::uint32_t> result;
    result.reserve(rtts.size());
    for (std::int32_t rtt : rtts)
        result.push_back(rtt > 0 ? static_cast<std::uint32_t>(rtt) : 0u);
    return result;
}

// The revision is the part of the full version that the plain version lacks.
QString sourceRevision()
{
    // Drops everything from the first space, then takes the fourth dot-separated part: "1.2.3.abc
    // xyz" gives "abc". With fewer than four parts the result is empty.
    const QString full = QString::fromStdString(AppInfo::AppVersionFull()).section(QLatin1Char(' '), 0, 0);
    return full.section(QLatin1Char('.'), 3, 3);
}

// Tries the window's own screen, then the primary one, then the first listed. Null means there is
// no screen to describe, and the caller must handle it. The screen belongs to Qt and must not be
// deleted.
QScreen* chooseScreen(QWindow* window)
{
    if (window && window->screen())
        return window->screen();
    // Screens exist only under a GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        return primary;
    const auto screens = QGuiApplication::screens();
    return screens.isEmpty() ? nullptr : screens.first();
}

} // namespace

// The window becomes the QObject parent, so it deletes this object, which in turn deletes its
// three timers. The other pointers are kept but not deleted here, and each pointer may be null, as
// every use tests for it. No timer runs until start().
Statistic::Statistic(Websocket::Client* client, IDecoderStats* videoDecoder, IReceiverStats* fecReceiver,
                     QWindow* window, SpeedTester* tester, BitrateController* bitrateController,
                     VtrlUI::UIModel* uiModel)
    : QObject(window),
      client(client),
      videoDecoder(videoDecoder),
      fecReceiver(fecReceiver),
      window(window),
      tester(tester),
      bitrateController(bitrateController),
      uiModel(uiModel),
      sender(client),
      gatherTimer(new QTimer(this)),
      sendTimer(new QTimer(this)),
      sendDelayTimer(new QTimer(this)),
      clock(Websocket::timeSample)
{
    // Coarse timers may drift by 5 %, which would let a regular message overtake the
    // gather it is meant to include.
    for (QTimer* timer : {gatherTimer, sendTimer}) {
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(false);
    }
    gatherTimer->setInterval(timings.gatherMs);
    sendTimer->setInterval(timings.sendMs);
    sendDelayTimer->setTimerType(Qt::PreciseTimer);
    sendDelayTimer->setSingleShot(true);
    connect(gatherTimer, &QTimer::timeout, this, &Statistic::_gatherStatistic);
    connect(sendTimer, &QTimer::timeout, this, &Statistic::_sendStatistic);
    // The interval is read when the delay expires, so timings changed during the delay still
    // count.
    connect(sendDelayTimer, &QTimer::timeout, sendTimer, [this] { sendTimer->start(timings.sendMs); });
}

Statistic::~Statistic() = default;

void Statistic::setTimings(const Timings& value)
{
    // Running repeating timers keep their interval; the new values are used where start() and the
    // delay timer pass them on.
    CrossThread::post(this, [this, value] { timings = value; });
}

void Statistic::setClock(Clock value)
{
    std::lock_guard<std::mutex> guard(statsMutex);
    // An empty function falls back to the default clock, since calling an empty std::function
    // throws. A replacement must count in nanoseconds, because differences are divided by
    // cNsPerMs.
    clock = value ? std::move(value) : Clock(Websocket::timeSample);
}

void Statistic::start()
{
    {
        std::lock_guard<std::mutex> guard(statsMutex);
        // Gives the first gather an interval to divide by. If reset() follows, that gather only
        // records the time and adds no frame rate.
        lastGather = clock();
    }
    // The delay is a timer of this object rather than a sleeping task: a stop or the
    // collector's end within it then cancels it instead of racing it.
    CrossThread::post(this, [this] {
        gatherTimer->start(timings.gatherMs);
        // If gathers ran every 1000 ms, sends every 5000 ms and the delay were 100 ms, the first
        // message would go out at 5100 ms and include the gather of 5000 ms. Without the delay
        // both would be due at the same moment.
        sendDelayTimer->start(timings.sendDelayMs);
    });
}

void Statistic::stop()
{
    CrossThread::post(this, [this] {
        gatherTimer->stop();
        sendDelayTimer->stop();
        sendTimer->stop();
    });
    std::lock_guard<std::mutex> guard(statsMutex);
    // Lets the next session send its initial message again; reset() leaves this flag alone.
    initialSent = false;
    lastGather = cUnset;
    _resetFrameCountersLocked();
}

void Statistic::reset()
{
    regularStats.clear();
    // Each stream is graded on its own packets.
    if (bitrateController)
        bitrateController->resetGrade();
    std::lock_guard<std::mutex> guard(statsMutex);
    _resetFrameCountersLocked();
    lastGather = cUnset;
}

void Statistic::resetFrameCounters()
{
    std::lock_guard<std::mutex> guard(statsMutex);
    _resetFrameCountersLocked();
}

// The caller must hold statsMutex, which cannot be locked twice by one thread. The bases are read
// back after the counters are reset, so the next difference starts from whatever the counters then
// show.
void Statistic::_resetFrameCountersLocked()
{
    if (fecReceiver) {
        fecReceiver->resetFrameCounters();
        fecReceiver->resetIncomingSize();
        baseTotal = fecReceiver->totalFrames();
        baseFailed = fecReceiver->failedFrames();
    }
    if (videoDecoder) {
        videoDecoder->resetFrameCounters();
        baseDecoded = videoDecoder->decodedFrames();
    }
}

void Statistic::logStartStream()
{
    std::lock_guard<std::mutex> guard(statsMutex);
    startStreamTime = clock();
}

// Uses the time saved by logStartStream(), which must come first. A start at 2,000,000,000 ns and
// a call at 3,500,900,000 ns give 1500 ms, the rest being dropped by the integer division. The
// value travels in the initial record, so it has to be set before that is sent.
void Statistic::updateStartStream()
{
    std::lock_guard<std::mutex> guard(statsMutex);
    // Without a logged start the time since boot would be reported.
    initialStats.timeToStart =
        startStreamTime == 0 ? 0 : saturatedInt32(static_cast<double>((clock() - startStreamTime) / cNsPerMs));
}

void Statistic::receivedBitrate(std::uint32_t bitrate)
{
    // Repeats in a row are dropped, so 20, 20, 30 is kept as 20, 30. An empty list takes even a
    // repeat, so that a new record still names the bitrate received.
    if (regularStats.setBitrates.empty() || bitrate != lastSetBitrate)
        regularStats.setBitrates.push_back(bitrate);
    lastSetBitrate = bitrate;
}

// _fillInitialLocked() does not touch the gateways or the nonce speed, so what is set here
// survives failed attempts to send. Once the initial message is out, a change waits for the next
// one, after stop().
void Statistic::setGateways(const InitialStatistics::GatewayList& gateways)
{
    std::lock_guard<std::mutex> guard(statsMutex);
    initialStats.gateways = gateways;
}

void Statistic::setNonce(std::int32_t speed)
{
    std::lock_guard<std::mutex> guard(statsMutex);
    initialStats.nonceSpeed = speed;
}

void Statistic::setRefreshRate(float hz)
{
    std::lock_guard<std::mutex> guard(statsMutex);
    displayRefreshRate = hz;
}

float Statistic::refreshRate() const
{
    std::lock_guard<std::mutex> guard(statsMutex);
    return displayRefreshRate;
}

// Only kept for screenSize(); the initial record takes its dimensions from the QScreen instead.
void Statistic::setScreenSize(const QSize& size)
{
    std::lock_guard<std::mutex> guard(statsMutex);
    displaySize = size;
}

QSize Statistic::screenSize() const
{
    std::lock_guard<std::mutex> guard(statsMutex);
    return displaySize;
}

// Asked once for each regular message; with no provider the microphone is reported as off.
void Statistic::setMicStateProvider(std::function<bool()> provider)
{
    micStateProvider = std::move(provider);
}

void Statistic::_gatherStatistic()
{
    IReceiverStats::NetworkStats ns;
    std::uint32_t decodedDelta = 0;
    std::uint32_t totalDelta = 0;
    std::uint32_t completed = 0;
    std::uint32_t rendered = 0;
    {
        // Held only while figures are read and stored. It is released before updateStats is
        // emitted, because a directly connected slot calling refreshRate() would otherwise lock
        // the same mutex again and hang.
        std::lock_guard<std::mutex> guard(statsMutex);
        const std::int64_t now = clock();
        const bool haveStart = lastGather != cUnset;
        const std::int64_t intervalNs = haveStart ? now - lastGather : 0;

        // Leaving here keeps the bases and lastGather unchanged, so the next successful round
        // covers both intervals: after one missed round of 1000 ms it divides by about 2000.
        // Beyond this point fecReceiver is not null, which the later unchecked uses rely on.
        if (!fecReceiver || !fecReceiver->measureNS())
            return;
        ns = fecReceiver->NS_Stats();
        regularStats.realBitrates.push_back(toUnsigned(ns.bitrate));

        const std::uint32_t decoded = videoDecoder ? videoDecoder->decodedFrames() : 0;
        rendered = videoDecoder ? videoDecoder->realFrames() : 0;
        const std::uint32_t failed = fecReceiver->failedFrames();
        const std::uint32_t total = fecReceiver->totalFrames();
        completed = fecReceiver->calcReceivedFrames();

        decodedDelta = delta(decoded, baseDecoded);
        totalDelta = delta(total, baseTotal);
        const std::uint32_t failedDelta = delta(failed, baseFailed);

        // Whole milliseconds; an interval under 1 ms becomes 0 and yields no rate. For example, 60
        // frames decoded in 1001 ms make 59.94, stored as 59.
        const std::int64_t ms = intervalNs / cNsPerMs;
        qCDebug(statistic) << "Statistic, time:" << ms << "decoded frames:" << decodedDelta
                           << "received frames:" << completed << "RS total:" << totalDelta << "broken:" << failedDelta;
        // No rate without a measured interval: a sample of nothing would read as a stall.
        if (haveStart && ms > 0)
            regularStats.frameRates.push_back(
                toUnsigned(static_cast<float>(decodedDelta) * 1000.0f / static_cast<float>(ms)));

        lastIntervalDecoded = decodedDelta;
        lastIntervalReceived = completed;
        // Moving the bases on makes the next differences cover only the frames after this round.
        baseDecoded = decoded;
        baseTotal = total;
        baseFailed = failed;

        if (!window || window->windowStates().testFlag(Qt::WindowMinimized))
            regularStats.page = "hidden";
        else
            regularStats.page = window->isExposed() ? "visible" : "hidden";
        // Copied from the initial record, where _fillInitialLocked() stores it, rather than looked
        // up on every gather.
        regularStats.networkType = initialStats.networkType;
        lastGather = clock();
    }

    if (bitrateController)
        bitrateController->measureCQ(ns.frameLoss, ns.packetLoss);
    qCDebug(statistic) << "L Frame:" << ns.frameLoss << "packets:" << ns.packetLoss;

    if (client) {
        const IDecoderStats::Timings t = videoDecoder ? videoDecoder->timings() : IDecoderStats::Timings();
        client->sendNSBitrate(ns.frameLoss, ns.packetLoss, ns.bitrate, decodedDelta, rendered, completed,
                              fecReceiver->framesBufferSize(), t.stage1, t.stage2, t.stage3, t.stage4, t.total);
    }

    emit updateStats();

    if (VtrlUI::StreamModel* model = uiModel ? uiModel->streamModel() : nullptr) {
        // Pinned first, since a count above 2147483647 would not fit the int.
        model->setRsFps(static_cast<int>(std::min<std::uint32_t>(totalDelta, std::numeric_limits<int>::max())));
        model->setRsBitrate(ns.bitrate);
    }
    fecReceiver->resetIncomingSize();
}

void Statistic::_sendStatistic()
{
    const std::uint32_t key = fecReceiver ? fecReceiver->keyFrames() : 0;
    const std::uint32_t total = fecReceiver ? fecReceiver->totalFrames() : 0;
    const std::uint32_t decoded = videoDecoder ? videoDecoder->decodedFrames() : 0;

    regularStats.errors = videoDecoder ? videoDecoder->decoderErrors() : nlohmann::json();
    // These are the counters' running values, not differences from the bases; the figures for
    // single intervals are in the lists filled by _gatherStatistic().
    regularStats.keyFrames = key;
    regularStats.totalFrames = total;
    regularStats.decodedFrames = decoded;
    regularStats.brokenFrames = videoDecoder ? videoDecoder->brokenFrames() : 0;

    if (client) {
        const Websocket::Client::RoundTrips rtts = client->takeRTTs();
        regularStats.mouseRtt = milliseconds(rtts.mouse);
        regularStats.keyboardRtt = milliseconds(rtts.keyboard);
        regularStats.controllerRtt = milliseconds(rtts.controller);
    }

    VtrlUI::VideoRecordingModel* recording = uiModel ? uiModel->videoRecordingModel() : nullptr;
    // A one-time flag: it is cleared once copied, whether or not the message then goes out.
    regularStats.videoRecord = recording && recording->recordingNeedSend();
    if (recording)
        recording->setRecordingNeedSend(false);

    regularStats.fullscreen = window && window->windowStates().testFlag(Qt::WindowFullScreen);
    regularStats.mic = micStateProvider ? micStateProvider() : false;
    regularStats.connectionGrade = bitrateController ? bitrateController->connectionQuality() : 0;

    sender.sendRegularStat(regularStats);
    // Cleared even when sendRegularStat() returned false, so figures gathered while disconnected
    // are dropped and do not pile up in a later message.
    regularStats.clear();
}

void Statistic::sendInitialStatistic()
{
    // Held through both filling and sending, so two callers cannot each find initialSent false and
    // send the record twice. Nothing called from here may lock statsMutex.
    std::lock_guard<std::mutex> guard(statsMutex);
    if (initialSent)
        return;
    _fillInitialLocked();
    initialSent = sender.sendInitialStat(initialStats);
    // Counted as sent only when it went out, so the next call tries again.
    if (!initialSent)
        qCInfo(statistic) << "Initial statistic not sent: the control socket is not connected";
}

// The caller must hold statsMutex. Runs again for each attempt on the same record, so values found
// here are refreshed while those from the setters stay.
void Statistic::_fillInitialLocked()
{
    InitialStatistics& s = initialStats;
    s.clientType = "macos";

    QScreen* screen = chooseScreen(window);

    s.clientVersion =
        QStringLiteral("%1 %2").arg(QString::fromStdString(AppInfo::AppVersion()), sourceRevision()).toStdString();
    s.system = QStringLiteral("%1 %2 %3")
                   .arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(), QSysInfo::kernelVersion())
                   .toStdString();
    s.cpu = Sys::Info::cpuNames().join(QStringLiteral(", ")).toStdString();
    s.gpu = Sys::Info::gpuNameOpenGL().toStdString();
    s.ram = Sys::Info::RAM();

    if (screen) {
        // Size in device-independent pixels, which is why the ratio goes along: 1440 by 900 at a
        // ratio of 2 is 2880 by 1800 physical pixels.
        const QSize logical = screen->size();
        s.setScreen(logical.width(), logical.height(), screen->devicePixelRatio(), screen->depth(),
                    screen->physicalDotsPerInch(), screen->logicalDotsPerInch());
    } else {
        s.setNoScreen();
    }

    s.timezone = QTimeZone::systemTimeZoneId().toStdString();
    s.networkType = enumerator.netName().toStdString();

    s.downlink = 0;
    if (tester) {
        // Sorted by host name, so the first entry is the first host in byte order, not the
        // fastest. A speed of 3,000,000,000 bits per second is pinned to 2147483647.
        const auto speeds = tester->speeds();
        if (!speeds.empty())
            s.downlink = saturatedInt32(static_cast<double>(speeds.begin()->second));
        if (s.downlink < 0)
            s.downlink = 0;
    }

    if (videoDecoder) {
        s.decoderCodec = videoDecoder->bestCodecType().toStdString();
        s.decoderName = videoDecoder->bestDecName().toStdString();
        s.decoderFps = videoDecoder->bestFps();
        s.decoderFps80 = videoDecoder->bestFps80();
        // The record outlives a failed attempt, so without clearing, each retry would list the
        // same decoders again. The language list below is cleared for the same reason.
        s.decoderResults.clear();
        for (const auto& result : videoDecoder->results())
            s.decoderResults.push_back({result.fps, result.fps80, result.name, result.codec});
    } else {
        // Without a decoder every decoder field is overwritten, so nothing from an earlier fill
        // remains.
        s.decoderCodec = "h264";
        s.decoderName.clear();
        s.decoderFps = 0;
        s.decoderFps80 = 0;
        s.decoderResults.clear();
    }

    s.sysLanguages.clear();
    for (const QString& layout : Sys::Info::keyboardLayoutList())
        s.sysLanguages.push_back(layout.toStdString());

    // The rate last given to setRefreshRate(), not one read from the screen chosen above.
    s.refreshRateHz = displayRefreshRate;
}

} // namespace Core::Net
