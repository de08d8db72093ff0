// A clip recorded through a whole session against the local service: the stream's own video
// and Opus sound reach the recorder through the real decoder and audio engine, and the saved
// file is read back with libavformat and libavcodec.
#include "SessionFixture.h"

#include "audio/AudioRender.h"
#include "controllers/VideoRecorderController.h"
#include "events/shortcuts/Sequence.h"
#include "events/shortcuts/Shortcuts.h"
#include "peers/VideoFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

using Controllers::VideoRecorderController;
using TestEnv::waitUntil;

struct InputCloser
{
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer
{
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer
{
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer
{
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

const AVStream* streamOf(const AVFormatContext* file, AVMediaType type)
{
    for (unsigned i = 0; i < file->nb_streams; ++i)
        if (file->streams[i]->codecpar->codec_type == type)
            return file->streams[i];
    return nullptr;
}

double seconds(const AVStream* stream)
{
    return stream->duration == AV_NOPTS_VALUE ? -1.0
                                              : static_cast<double>(stream->duration) * av_q2d(stream->time_base);
}

// The first picture of the file's video track as the decoder gives it; null when none decodes.
std::unique_ptr<AVFrame, FrameFreer> firstPicture(AVFormatContext* file, const AVStream* video)
{
    const AVCodec* codec = avcodec_find_decoder(video->codecpar->codec_id);
    if (!codec)
        return nullptr;
    std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), video->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return nullptr;
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    bool first = true;
    while (av_read_frame(file, packet.get()) >= 0) {
        if (packet->stream_index != video->index) {
            av_packet_unref(packet.get());
            continue;
        }
        // The clip begins where a picture decodes on its own.
        const bool key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
        EXPECT_TRUE(!first || key) << "the clip's first unit is not a key frame";
        first = false;
        const int sent = avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
        if (sent < 0)
            return nullptr;
        if (avcodec_receive_frame(decoder.get(), frame.get()) == 0)
            return frame;
    }
    avcodec_send_packet(decoder.get(), nullptr);
    if (avcodec_receive_frame(decoder.get(), frame.get()) != 0)
        return nullptr;
    return frame;
}

// The root mean square of the file's sound, every channel, as the decoder gives it
// (planar float, full scale 1); -1 when it does not decode.
double soundLevel(const QString& path)
{
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr) != 0)
        return -1;
    std::unique_ptr<AVFormatContext, InputCloser> file(opened);
    const AVStream* audio =
        avformat_find_stream_info(file.get(), nullptr) >= 0 ? streamOf(file.get(), AVMEDIA_TYPE_AUDIO) : nullptr;
    const AVCodec* codec = audio ? avcodec_find_decoder(audio->codecpar->codec_id) : nullptr;
    std::unique_ptr<AVCodecContext, CodecFreer> decoder(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!decoder || avcodec_parameters_to_context(decoder.get(), audio->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return -1;
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    double sum = 0;
    std::size_t count = 0;
    const auto drain = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            if (frame->format != AV_SAMPLE_FMT_FLTP)
                return false;
            for (int channel = 0; channel < frame->ch_layout.nb_channels; ++channel) {
                const auto* samples = reinterpret_cast<const float*>(frame->extended_data[channel]);
                for (int i = 0; i < frame->nb_samples; ++i)
                    sum += static_cast<double>(samples[i]) * samples[i];
                count += static_cast<std::size_t>(frame->nb_samples);
            }
        }
        return true;
    };
    while (av_read_frame(file.get(), packet.get()) >= 0) {
        const bool ours = packet->stream_index == audio->index;
        if (ours && avcodec_send_packet(decoder.get(), packet.get()) < 0)
            return -1;
        av_packet_unref(packet.get());
        if (ours && !drain())
            return -1;
    }
    avcodec_send_packet(decoder.get(), nullptr);
    if (!drain() || count == 0)
        return -1;
    return std::sqrt(sum / static_cast<double>(count));
}

class SessionClipTest : public SessionFixture
{
protected:
    // The clip shortcut pressed on the stream's window, as the user types it.
    void pressClipShortcut()
    {
        const unsigned sequence = controller->shortcuts()->sequence(Core::Events::Shortcuts::RecordClip)->forSave();
        const int key = static_cast<int>(sequence & ~static_cast<unsigned>(Qt::KeyboardModifierMask));
        const auto modifiers = static_cast<Qt::KeyboardModifiers>(sequence & Qt::KeyboardModifierMask);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers);
            QCoreApplication::sendEvent(scene->window.get(), &event);
        }
    }
};

TEST_F(SessionClipTest, AClipRecordedThroughASessionHoldsTheStreamsPicturesAndSound)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    startService(Peers::LocalService::defaultScript(1));
    ASSERT_TRUE(startSession());
    ASSERT_TRUE(waitUntil([&] { return controller->hadSync(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return controller->audioRender()->isPlaying(); }, 10000)) << "no session sound";
    VideoRecorderController* recorder = controller->videoRecorderCtrl();
    recorder->setRecordFolder(folder.path());
    QSignalSpy saved(recorder, &VideoRecorderController::recordSaved);

    // Started by the shortcut, stopped by the controller's call; the recorder's real clip
    // clock, a second a tick: three of them and a little more.
    QElapsedTimer recording;
    pressClipShortcut();
    recording.start();
    ASSERT_TRUE(recorder->isRecordingInProgress());
    TestEnv::settle(3300);
    controller->startClipRecord();
    const double recorded = static_cast<double>(recording.elapsed()) / 1000.0;
    EXPECT_FALSE(recorder->isRecordingInProgress());
    ASSERT_TRUE(waitUntil([&] { return saved.size() == 1 && !recorder->isSaving(); }, 30000));
    controller->stopSession(false);
    ASSERT_TRUE(saved.at(0).at(0).toBool()) << "the clip was not saved";
    const QString path = saved.at(0).at(1).toString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});

    AVFormatContext* opened = nullptr;
    ASSERT_EQ(avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr), 0)
        << path.toStdString();
    std::unique_ptr<AVFormatContext, InputCloser> file(opened);
    ASSERT_GE(avformat_find_stream_info(file.get(), nullptr), 0);
    const AVStream* video = streamOf(file.get(), AVMEDIA_TYPE_VIDEO);
    const AVStream* audio = streamOf(file.get(), AVMEDIA_TYPE_AUDIO);
    ASSERT_NE(video, nullptr);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(video->codecpar->codec_id, AV_CODEC_ID_H264);
    EXPECT_EQ(video->codecpar->width, Peers::VideoFixtures::width);
    EXPECT_EQ(video->codecpar->height, Peers::VideoFixtures::height);
    EXPECT_EQ(audio->codecpar->codec_id, AV_CODEC_ID_AAC);
    EXPECT_EQ(audio->codecpar->sample_rate, 48000);
    EXPECT_EQ(audio->codecpar->ch_layout.nb_channels, 2);
    // The clip spans the seconds its clock counted; a stop 0.3 s after a tick adds none. Its
    // pictures begin at the first key frame after the start: up to a second of the stream's
    // key-frame interval, and more on a loaded machine.
    EXPECT_LE(seconds(video), recorded + 0.5) << "recorded " << recorded << " s";
    EXPECT_GE(seconds(video), recorded - 1.6) << "recorded " << recorded << " s";
    EXPECT_NEAR(seconds(audio), recorded, 0.5) << "recorded " << recorded << " s";
    // The gateway's tone: a sine of amplitude 6000 of 32768.
    EXPECT_NEAR(soundLevel(path), 6000.0 / 32768.0 / std::sqrt(2.0), 0.01);
    const auto picture = firstPicture(file.get(), video);
    ASSERT_NE(picture, nullptr) << "no picture of the clip decodes";
    EXPECT_EQ(picture->width, Peers::VideoFixtures::width);
    EXPECT_EQ(picture->height, Peers::VideoFixtures::height);
}

} // namespace
