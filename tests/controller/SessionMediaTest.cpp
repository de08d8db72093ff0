// The session's video and sound as the controller sets them up against the local service:
// the receiver's ring at the stream's full bit rate, hardware that fails in the stream, the
// host's own stream key and sound.
#include "SessionFixture.h"

#include "audio/AudioRender.h"
#include "controllers/StreamingController.h"
#include "peers/VideoFixtures.h"
#include "video/ffmpeg/HwDevice.h"
#include "video/ffmpeg/MacosDecoder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>

namespace {

namespace VF = Peers::VideoFixtures;
using Core::Video::FFMPEG::Decoder;
using Core::Video::FFMPEG::HwDevice;
using Global::Controller;
using TestEnv::waitUntil;

class SessionMediaTest : public SessionFixture
{
protected:
    void stopAndWait()
    {
        controller->stopSession(false);
        ASSERT_TRUE(waitUntil([&] { return !controller->sessionActive(); }, 10000));
    }
};

// At a session's full bit rate a group that lost more than its parity covers waits for the
// host's resend, four frames later: the receiver's ring holds what arrives meanwhile however
// the client learnt the bit rate, from the user's limit in the settings, the host's order or
// the limit the user moves in the overlay once the stream runs. Every group reaches the
// decoder, in order, and no key frame is asked for.
TEST_F(SessionMediaTest, AtTheFullBitRateLateResendsCompleteTheirGroups)
{
    enum class Learnt { Settings, HostOrder, Overlay };
    struct Case
    {
        const char* name;
        Learnt from;
    };
    const Case cases[] = {
        {"the user's limit in the settings", Learnt::Settings},
        {"the host's order", Learnt::HostOrder},
        {"the limit moved in the overlay", Learnt::Overlay},
    };
    constexpr int cMbit = static_cast<int>(VF::fullRateBitsPerSecond / 1000000);
    constexpr int cLateFrames = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QSettings store;
            store.setValue("Streaming/bitrateChecked", c.from == Learnt::Settings);
            store.setValue("Streaming/bitrateValue", c.from == Learnt::Settings ? static_cast<float>(cMbit) : 0.0f);
            store.sync();
        }
        Peers::ServiceScript script = Peers::LocalService::defaultScript(1);
        script.videoFile = QString::fromLatin1(VF::fullRatePath);
        script.gateways[0].framesPerSecond = VF::fullRateFramesPerSecond;
        if (c.from == Learnt::HostOrder)
            script.gateways[0].bitrateOrder = VF::fullRateBitsPerSecond;
        startService(script);
        Peers::ServiceGateway& gateway = service->gateway(0);
        gateway.video().setResendDelay(cLateFrames * 1000 / VF::fullRateFramesPerSecond);
        ASSERT_TRUE(startSession());
        ASSERT_TRUE(waitUntil([&] { return controller->hadSync(); }, 20000));
        if (c.from == Learnt::Settings) {
            const bool reported = waitUntil(
                [&] {
                    for (const auto& frame : gateway.control().frames())
                        if (frame.payload.contains(R"("action":"status")") &&
                            frame.payload.contains(R"("bitrate_max":150000000)"))
                            return true;
                    return false;
                },
                5000);
            EXPECT_TRUE(reported) << "the status report does not carry the user's limit";
        }
        if (c.from == Learnt::Overlay)
            controller->streamingCtrl()->bitrateUpdated(static_cast<float>(cMbit));

        TestEnv::LogCapture log({"RS Decoder", "ffmpeg decoder"});
        // Two groups of each second of the loop, well apart from its key frame.
        gateway.breakUnits({20, 40});
        ASSERT_TRUE(waitUntil([&] { return gateway.brokenGroups() >= 4; }, 20000));
        gateway.breakUnits({});
        const int sent = gateway.framesSent();
        ASSERT_TRUE(waitUntil([&] { return gateway.framesSent() >= sent + 30; }, 10000));
        ASSERT_TRUE(waitUntil([&] { return controller->videoDecoder()->decodedFrames() > 0; }, 5000));

        const std::vector<int> lost = gateway.brokenSequences();
        const std::vector<int> asked = gateway.video().resendRequests();
        const std::set<int> askedSet(asked.begin(), asked.end());
        ASSERT_FALSE(lost.empty());
        EXPECT_TRUE(std::all_of(lost.begin(), lost.end(), [&](int seq) { return askedSet.count(seq) > 0; }))
            << "not every lost shard was asked for";
        EXPECT_EQ(log.count("Request keyframe"), 0) << log.all().toStdString();
        EXPECT_EQ(log.count("*** Some packets are missing"), 0);
        EXPECT_EQ(log.count("Skip frames."), 0) << "groups were lost on the way to the decoder";
        EXPECT_EQ(log.count("Not a key frame, skip."), 0);
        stopAndWait();
    }
}

// Hardware that opens as it should, then fails in the stream and cannot be created again.
class BreakingHardware : public HwDevice
{
public:
    int create(AVHWDeviceType, AVBufferRef** device) override
    {
        if (_broken.load())
            return AVERROR(ENODEV);
        *device = nullptr; // the library decodes in software; the pictures are taken as the device's
        return 0;
    }
    bool holds(const AVFrame*) const override { return true; }
    int transfer(AVFrame* dst, const AVFrame* src) override
    {
        const int left = _left.load();
        if (left == 0) {
            _broken = true;
            return AVERROR(EIO);
        }
        if (left > 0)
            --_left;
        ++transferred;
        return av_frame_ref(dst, src);
    }
    // That many more pictures come over, then the device is gone.
    void failAfter(int pictures) { _left = pictures; }
    bool broken() const { return _broken.load(); }

    std::atomic<int> transferred{0};

private:
    std::atomic<int> _left{-1};
    std::atomic<bool> _broken{false};
};

// The benchmark chooses the hardware; when it fails in the stream and does not open again, the
// decoder goes to software at once and the pictures go on.
TEST_F(SessionMediaTest, HardwareThatCannotBeOpenedAgainGivesWayToSoftwareAtOnce)
{
    // The benchmark's sample files for the screen, whatever its size; their timing is scripted.
    QTemporaryDir samples;
    ASSERT_TRUE(samples.isValid());
    for (const QString& codec : {QStringLiteral("h264"), QStringLiteral("h265")}) {
        Core::Video::FFMPEG::DecodersResults record;
        const QString folder = samples.path() + "/" + codec + record.folderFor(Decoder::screenPixels(nullptr));
        for (const QString& set : {QStringLiteral("default/"), QStringLiteral("80/")}) {
            ASSERT_TRUE(QDir().mkpath(folder + set));
            for (int n = 0; n < 10; ++n) {
                QFile file(folder + set + QString::number(n) + "sample." + codec);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(QByteArray("\0\0\0\1", 4));
            }
        }
    }
    auto owned = std::make_unique<BreakingHardware>();
    BreakingHardware* device = owned.get();
    startService(Peers::LocalService::defaultScript(1), 0.1, [&](Controller& built) {
        Core::Video::FFMPEG::MacosDecoder* decoder = built.videoDecoder();
        decoder->setHwDevice(std::move(owned));
        decoder->setSampleRoot(samples.path() + "/");
        decoder->setBenchReadings([](AVHWDeviceType type, AVCodecID, bool) {
            return std::vector<int>(20, type == AV_HWDEVICE_TYPE_NONE ? 20 : 5);
        });
    });
    Core::Video::FFMPEG::MacosDecoder* decoder = controller->videoDecoder();
    ASSERT_TRUE(startSession());
    ASSERT_TRUE(waitUntil([&] { return controller->hadSync(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return decoder->hardwareDecoding(); }, 5000)) << "the hardware does not decode";
    ASSERT_EQ(decoder->openDevice(), Core::Video::FFMPEG::MacosDecoder::cDeviceType);

    TestEnv::LogCapture log({"ffmpeg decoder"});
    device->failAfter(5);
    ASSERT_TRUE(waitUntil([&] { return device->broken(); }, 10000));
    const std::uint32_t decodedAtFailure = decoder->decodedFrames();
    EXPECT_TRUE(waitUntil([&] { return decoder->decodedFrames() >= decodedAtFailure + 30; }, 20000))
        << "the pictures stopped: " << decoder->decodedFrames() - decodedAtFailure << " after the failure";
    EXPECT_EQ(decoder->openDevice(), AV_HWDEVICE_TYPE_NONE);
    EXPECT_FALSE(decoder->hardwareDecoding());
    EXPECT_EQ(log.count("Failed to transfer data"), 1);
    EXPECT_EQ(log.count("\t\tReinit HW decoder, try: 1"), 1);
    EXPECT_EQ(log.count("Failed to initialize HW decoder:"), 1);
    EXPECT_EQ(log.count("  Reinit with SW decoder"), 1);
    stopAndWait();
}

// The host's stream key: a longer one is its first 16 bytes and the picture comes; one too
// short is refused with one line that says why, and never reaches the log itself.
TEST_F(SessionMediaTest, TheHostsStreamKeyIsItsFirstSixteenBytes)
{
    struct Case
    {
        int digits;
        bool accepted;
    };
    for (const Case& c : {Case{64, true}, Case{31, false}}) {
        SCOPED_TRACE(c.digits);
        TestEnv::LogCapture log;
        Peers::ServiceScript script = Peers::LocalService::defaultScript(1);
        script.gateways[0].keyDigits = c.digits;
        startService(script);
        ASSERT_TRUE(startSession());
        if (c.accepted) {
            EXPECT_TRUE(waitUntil([&] { return controller->hadSync(); }, 20000)) << "no picture";
        } else {
            EXPECT_TRUE(waitUntil([&] { return log.contains("Stream key refused"); }, 20000));
            EXPECT_EQ(log.count("Stream key refused: it has 31 characters, at least 32 hexadecimal digits are needed"),
                      1);
        }
        EXPECT_EQ(log.count("Stream key refused"), c.accepted ? 0 : 1);
        EXPECT_FALSE(log.contains(QString::fromStdString(service->gateway(0).keyText().substr(0, 31))));
        stopAndWait();
    }
}

// Hosts number their Opus payloads as they like and mark talk spurts: the session's sound is
// taken and decoded whatever the payload type and the marker bit say.
TEST_F(SessionMediaTest, TheHostsSoundIsTakenWhateverItsPayloadTypeAndMarker)
{
    Peers::ServiceScript script = Peers::LocalService::defaultScript(1);
    script.gateways[0].audioPayloadType = 111;
    script.gateways[0].audioMarker = true;
    startService(script);
    Core::Audio::AudioRender::Timings timings;
    timings.statisticsWindow = std::chrono::milliseconds(1000);
    controller->audioRender()->setTimings(timings);
    TestEnv::LogCapture log({"AudioRender OUT"});
    ASSERT_TRUE(startSession());
    ASSERT_TRUE(waitUntil([&] { return controller->hadSync(); }, 20000));
    // A second of 20 ms packets, counted by the engine's statistics line.
    const QRegularExpression line(QStringLiteral("RX 10s: received (\\d+) lost (\\d+)"));
    int received = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const QString& text : log.matching(QStringLiteral("RX 10s: received"))) {
                const QRegularExpressionMatch match = line.match(text);
                if (match.hasMatch())
                    received = std::max(received, match.captured(1).toInt());
            }
            return received >= 25;
        },
        20000))
        << "the host's sound was dropped: " << log.all().toStdString();
    EXPECT_EQ(log.count("OPUS Error"), 0);
    stopAndWait();
}

} // namespace
