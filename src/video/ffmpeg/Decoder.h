#pragma once

#include "net/IBaseDecoder.h"
#include "net/IDecoderStats.h"
#include "video/IStreamRendererUser.h"
#include "video/YUVPtr.h"
#include "video/ffmpeg/DecodersResults.h"
#include "video/ffmpeg/PacketBuffer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/hwcontext.h>
}

#include <QFuture>
#include <QList>
#include <QLoggingCategory>
#include <QMap>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QTimer;
class QWindow;

Q_DECLARE_LOGGING_CATEGORY(videoRender)

namespace Core::Video {
class IDecoder;
class IStreamRenderer;
class IVideoRecorder;
struct frameTimestamp;
} // namespace Core::Video

namespace Core::Video::FFMPEG {

struct LaunchOptions;
class HWHelper;
class HwDevice;
class PixelConverter;

// The hardware pixel format of the last opening (none after a software one) and the
// device context it created. The format callback reads the format on codec threads.
extern std::atomic<AVPixelFormat> hw_pix_fmt;
extern AVBufferRef* hw_device_ctx;

// The codec's format callback: the hardware format when offered, else the codec's own
// software format (the first one that is not a hardware format), else none.
AVPixelFormat get_hw_format(AVCodecContext* ctx, const AVPixelFormat* formats);
// The codec library's log lines of level info and more severe, to the "default" category.
void my_log_callback(void* ptr, int level, const char* format, va_list args);

// The video decoder: one decode thread takes the receiver's access units, drops what
// cannot or need not be shown (a backlog, droppable temporal-layer frames, everything
// before a key frame after a loss), decodes the rest with FFmpeg in hardware or software
// and hands each picture to the renderer through two alternating picture buffers. It
// falls back from hardware to software after repeated failures, switches codecs on the
// host's word, paces itself to the display and keeps the figures the statistics read.
//
// Threads: the GUI thread builds it, calls init, start, stop, the setters and the
// accessors and runs the one-second tick; the decode thread runs the loop, decodePacket,
// the hand-off and reopening after failures; codec switches come from the controller.
// Locks, outermost first: the source's wait mutex, _decode_lock, the renderer's locks.
class Decoder : public QObject,
                public Core::Video::IStreamRendererUser,
                public Core::IBaseDecoder,
                public Core::Net::IDecoderStats
{
    Q_OBJECT
public:
    enum class Codec { H264, H265 };

    // Steady-clock nanoseconds at the five points of a frame's way; 0 = not reached.
    using Stamps = std::array<std::int64_t, 5>;
    using Clock = std::function<std::int64_t()>;

    // Frames whose stamps wait for the next refresh; a missed refresh cannot grow it.
    static constexpr std::size_t cMaxPendingStamps = 4096;
    static constexpr float cPacingMinRefresh = 58.0f;
    static constexpr int cThinningQueue = 3;
    static constexpr int cTickMs = 1000;
    static constexpr std::int64_t cKeyRequestGapNs = 1000000000;

    // The benchmark's readings of one pass over a sample set on the open context, in whole
    // milliseconds per access unit; none when the warm-up failed. Tests script them.
    using BenchReadings = std::function<std::vector<int>(AVHWDeviceType device, AVCodecID codec, bool highRate)>;

    // How long a stream waits for the benchmark before it starts in software H.264.
    static constexpr std::chrono::milliseconds cTestingLimit{10000};

    // How software decoding uses threads: the codec context's thread count and type, and
    // whether it asks for low delay (frame threads need it off).
    struct SoftwareThreads
    {
        int count;
        int type;
        bool lowDelay;
    };
    static SoftwareThreads softwareThreads();

    explicit Decoder(QObject* parent = nullptr, LaunchOptions* options = nullptr);
    ~Decoder() override;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Starts the benchmark (or opens software H.264 when an update is forced) and creates
    // the one-second timer. GUI thread.
    virtual void init(QWindow* window);
    // Reads the window's screen here, on the GUI thread, then measures the decoders on a task
    // of Qt's global pool, chooses the codec and opens H.264 on the winning device.
    void testDecoders(QWindow* window);
    // The same for a screen of that many pixels (0: unknown).
    void testDecoders(int pixels);
    // One sample access unit into the open context, its pictures received and dropped
    // (brought into memory from the device first); the benchmark's decode.
    bool decodeTestPacket(const void* data, unsigned size);
    // Waits in 10 ms steps for the benchmark. When it does not end in time it is abandoned
    // with a warning: the decoder prefers H.264 and opens software H.264, at once or, when
    // a hung driver holds the decode lock, as soon as the driver returns. False then; the
    // wait never takes longer than the limit and one poll.
    bool awaitTesting(std::chrono::milliseconds limit = cTestingLimit);
    // The screen's pixel count as the benchmark reads it: the window's screen, else the
    // primary, else the first; 0 with none. GUI thread.
    static int screenPixels(QWindow* window);
    virtual void stop();
    nlohmann::json decoderErrors() const override;
    virtual void helperInit(AVHWDeviceType type);
    virtual void reinitHW();
    virtual void fillFormats(QList<AVHWDeviceType>& formats);
    virtual int getKey();
    virtual void clearFrame(AVFrame* frame);
    bool isPlaying() const override { return _playing.load(); }
    void setStreamRenderer(Core::Video::IStreamRenderer* renderer) override;
    // Set and read on the GUI thread.
    Core::Video::IStreamRenderer* streamRenderer() const { return _renderer; }
    // One access unit (Annex B, without the group number); decode thread. True when a
    // picture was handed to the renderer.
    bool decodePacket(const void* data, unsigned size) override;

    void start(Core::Video::IDecoder* source);
    void requestKeyFrame();
    void reinitWith264();
    void reinitWith265();
    // Opens a codec context (the benchmark's and the tests' way in).
    bool openCodec(AVHWDeviceType type, AVCodecID id) { return _initDecoder(type, id); }
    // Waits up to one frame time, in 1 ms steps, for the renderer to paint the buffer the
    // next picture replaces (at refresh rates of 58 Hz and above).
    void waitRender();
    void fpsCounterInit();

    void setVideoRecorder(Core::Video::IVideoRecorder* recorder) { _video_recorder = recorder; }
    void setSvcType(int type) { _svc_type = type; }
    void setRefreshRate(float rate) { _refresh_rate = rate; }
    // Below 1 counts as 1.
    void setMaxFramerate(int fps) { _max_framerate = fps < 1 ? 1 : fps; }
    void setPreferredCodec(AVCodecID id);
    AVCodecID preferredCodec() const;
    QString preferredCodecExtension() const;
    // The seam to the decoding hardware; tests replace it. Set before a codec is opened.
    void setHwDevice(std::unique_ptr<HwDevice> device);
    // The pause before every reopening after a failure (500 ms).
    void setReinitPause(int ms);
    // Tests replace the clock of the time stamps and of the key-frame requests.
    void setClock(Clock clock) { _clock = std::move(clock); }

    bool isSync() const { return _sync.load(); }
    bool isTesting() const { return testing.load(); }
    bool haveError() const { return _have_error.load(); }
    void dropError() { _have_error = false; }
    bool needKeyFrame() const { return _need_key_frame.load(); }
    // The last picture came out of the decoding hardware.
    bool hardwareDecoding() const { return _hw_frames.load(); }
    bool codecOpen() const;
    AVCodecID currentCodec() const { return _current_codec.load(); }
    // The device of the last opening, none for software.
    AVHWDeviceType openDevice() const { return _hw_device_type.load(); }
    QString hwType() const;
    QString hwPixFmt() const;
    QString pixFmt() const;
    std::uint64_t packetsSent() const { return _packets_sent.load(); }
    float avgQueuedFrames() const { return _avg_queued_frames.load(); }
    int latencyMs(int index) const { return _latency_ms[index].load(); }
    float realFPS() const { return static_cast<float>(realFrames()); }

    // Core::Net::IDecoderStats
    std::uint32_t decodedFrames() const override { return _decoded_frames.load(); }
    std::uint32_t brokenFrames() const override { return _broken_frames.load(); }
    void addDecodedFrame(std::uint32_t count = 1) { _decoded_frames += count; }
    void addBrokenFrame(std::uint32_t count = 1) { _broken_frames += count; }
    void resetFrameCounters() override;
    std::uint32_t realFrames() const override { return _shown.load(); }
    void setRealFrames(std::uint32_t count) { _shown = count; }
    // Stamps of one finished frame; refreshTimings, run by the tick, averages them.
    void addFrameStamps(const Stamps& stamps);
    void refreshTimings();
    Timings timings() const override;
    // Replaces the benchmark's timed passes (tests).
    void setBenchReadings(BenchReadings readings) { _benchReadings = std::move(readings); }
    // Where the sample folders are (":decoderSamples/"); tests point elsewhere.
    void setSampleRoot(const QString& root) { _sampleRoot = root; }
    // The records as a benchmark leaves them (tests of what reads them).
    void setResults(DecodersResults h265, DecodersResults h264);
    // Record 0 is H.265, record 1 H.264; meaningful once isTesting() is false.
    std::int32_t bestFps() const override;
    // The record's fps, -1 for an index other than 0 and 1.
    std::int32_t bestFps(int index) const;
    std::int32_t bestFps80() const override;
    QString bestDecName() const override;
    QString bestCodecType() const override;
    std::vector<BenchmarkResult> results() const override;

    // Set by the benchmark; silentInit quiets the informational lines of an opening.
    std::atomic<bool> testing{false};
    bool silentInit = false;

signals:
    void hasSync();

protected:
    virtual bool _initDecoder(AVHWDeviceType type, AVCodecID id);
    virtual int _getCodedWidth();
    virtual int _getCodedHeight();
    virtual int _getWidth();
    virtual int _getHeight();
    // Every reopening after a failure starts here: the receiver's queue goes, a key frame
    // is awaited, the picture buffers are rebuilt and the renderer lets go of them.
    void _preReinitClear();
    // Frees the codec context; with the decode lock held.
    void _freeContext();
    // The pause of a reopening, taken outside the decode lock.
    virtual void _reinitPause();
    AVHWDeviceType _hwDeviceType() const { return _hw_device_type.load(); }

    std::recursive_mutex _decode_lock;

    // Ends the benchmark task and waits for it; every destructor calls it first.
    void _endBenchmark();

private:
    void _runBenchmark(int pixels);
    // Measures one codec into its record; false when the task ends (no samples of H.264, or
    // the benchmark was abandoned).
    bool _testCodec(DecodersResults& record, const QList<AVHWDeviceType>& devices, int pixels);
    // The readings of one pass (warm-up, then two timed rounds); none when the warm-up fails.
    std::optional<std::vector<int>> _timePass(const QList<QByteArray>& units, AVHWDeviceType device, AVCodecID codec,
                                              bool highRate);
    // _initDecoder unless the benchmark was abandoned.
    bool _benchOpen(AVHWDeviceType type, AVCodecID id);
    bool _benchCancelled() const { return _benchCancel.load(); }
    // The stream's decoder after an abandoned benchmark: software H.264.
    void _openAbandoned();
    void _decodeLoop();
    // Whether the frame just taken goes to the codec, after the drop rules.
    bool _admit(const QByteArray& frame, int queued);
    bool _receiveLoop(bool& handed);
    bool _sendPacket();
    bool _takeOut(AVFrame* frame);
    void _sendDecodedFrame(AVFrame* f);
    void _attachBuffers();
    bool _thin(int queued);
    void _stampTs(int point);
    void _requestKeyFrameThrottled();
    void _tick();
    void _reinitWith(Codec codec);
    void _unrefFrames();
    void _releaseLeftPicture();
    std::int64_t _now() const { return _clock(); }

    std::atomic<bool> _playing{false};
    std::atomic<bool> _sync{false};
    std::atomic<bool> _hw_active{false};
    std::atomic<bool> _hw_frames{false};
    int _picture_width = 0;
    int _picture_height = 0;
    std::atomic<AVPixelFormat> _picture_format{AV_PIX_FMT_NONE};
    Core::Video::IStreamRenderer* _renderer = nullptr;
    Core::Video::YUVPtr _left_yuv;
    Core::Video::YUVPtr _right_yuv;
    Core::Video::YUVPtr* _working_yuv = nullptr;
    QTimer* _fps_timer = nullptr;
    std::atomic<int> _frames_this_second{0};
    bool _right_side = false;
    Core::Video::IDecoder* _source = nullptr;
    std::thread _decode_thread;
    std::atomic<std::uint32_t> _decoded_frames{0};
    std::atomic<std::uint32_t> _broken_frames{0};
    std::atomic<std::uint32_t> _shown{0};
    std::unique_ptr<HWHelper> _helper;
    std::atomic<std::uint64_t> _packets_sent{0};
    std::atomic<float> _avg_queued_frames{0.0f};
    std::uint64_t _taken_frames = 0;
    std::atomic<bool> _need_key_frame{false};
    std::atomic<bool> _have_error{false};
    std::atomic<int> _svc_type{2};
    std::atomic<int> _max_framerate{60};
    std::atomic<float> _refresh_rate{60.0f};
    std::array<std::atomic<int>, 5> _latency_ms{};
    AVPacket* _packet = nullptr;
    const AVCodec* _codec = nullptr;
    AVCodecContext* _codec_ctx = nullptr;
    std::array<AVFrame*, 2> _transfer_frames{};
    AVFrame* _recv_frame = nullptr;
    AVFrame* _out_frame = nullptr;
    std::array<AVFrame*, 2> _held_frames{};
    std::atomic<AVHWDeviceType> _hw_device_type{AV_HWDEVICE_TYPE_NONE};
    std::uint8_t _transfer_index = 0;
    QMap<int, Core::Video::frameTimestamp*>* _ts_map = nullptr;
    int _frame_no = 0;
    int _prev_frame_no = -1;
    std::atomic<AVCodecID> _current_codec{AV_CODEC_ID_H264};
    mutable std::mutex _preferredLock;
    AVCodecID _preferredCodec = AV_CODEC_ID_H264;
    QString _preferredCodecExtension = QStringLiteral("h264");
    Core::Video::IVideoRecorder* _video_recorder = nullptr;
    LaunchOptions* _launch_options;
    std::unique_ptr<HwDevice> _hw;
    std::unique_ptr<PixelConverter> _converter;
    PacketBuffer _input;        // the access unit being sent
    bool _softwareSeen = false; // pictures of this opening came out in software
    bool _needSkip = false;
    bool _wasSkipped = false;
    std::atomic<int> _reinitPauseMs{500};
    std::atomic<std::int64_t> _lastKeyRequest{std::numeric_limits<std::int64_t>::min()};
    Clock _clock;

    mutable std::mutex _timingLock;
    std::vector<Stamps> _pendingStamps;
    Timings _current;

    // The records are written once, when the task ends, and read by the statistics, the
    // controller and codec switches.
    mutable std::mutex _resultsLock;
    std::array<DecodersResults, 2> _results;
    QFuture<void> _benchTask;
    std::atomic<bool> _benchCancel{false};
    // Abandoned while the task held the decode lock: the task opens the stream's decoder.
    std::atomic<bool> _benchOpenSoftware{false};
    bool _benchSoftware = false; // a picture of this pass came out in software (under the decode lock)
    BenchReadings _benchReadings;
    QString _sampleRoot = QStringLiteral(":decoderSamples/");
};

} // namespace Core::Video::FFMPEG
