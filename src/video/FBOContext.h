#pragma once

#include "video/IStreamRenderer.h"

#include <QObject>
#include <QPoint>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace Core::Video {

// The meeting point of the decode thread and the renderer: two picture buffers, one being
// filled while the other is painted, with the flags, locks, time-stamp links and picture
// settings both sides need. Nothing is copied: the buffers point into decoded frames.
//
// A buffer's painted flag is cleared when a new picture is put into it and while the
// renderer paints it, so the decoder never replaces a picture before it was shown nor
// frees memory the renderer reads.
class FBOContext : public QObject, public IStreamRenderer
{
    Q_OBJECT
public:
    using Clock = std::function<std::int64_t()>;
    // Why beginPaint gave no picture.
    enum class Refusal {
        None,
        Stopped,
        NoBuffers,
        Paused,
        NoPicture,
    };

    explicit FBOContext(QObject* parent = nullptr);

    // IStreamRenderer, called by the decode thread.
    bool initialized() const override;
    void setTextures(YUVPtr* left, YUVPtr* right) override;
    bool hasPainted(bool right) const override;
    bool pixFormatEmpty() const override { return _pixelFormat.load() == AV_PIX_FMT_NONE; }
    YUVPtr* workingTexture() const override { return _working.load(); }
    bool isLeft() override;
    void switchTextureToLeft() override;
    void switchTextureToRight() override;
    void setTimestampToLeft(frameTimestamp* ts) override { _tsLeft = ts; }
    void setTimestampToRight(frameTimestamp* ts) override { _tsRight = ts; }
    void setFrameNoToLeft(int frameNo) override { _frameNoLeft = frameNo; }
    void setFrameNoToRight(int frameNo) override { _frameNoRight = frameNo; }
    void setPictureFormat(AVPixelFormat format) override;
    void incEncoded() override { ++_encodedPending; }
    int getDiffEncoded() override { return _encodedPending.load(); }
    void lockWorking() override { _workingLock.lock(); }
    // Tells the picture listener, outside the lock, when a new picture came in under it.
    void unlockWorking() override;
    void lockRendering() override { _renderingLock.lock(); }
    void unlockRendering() override { _renderingLock.unlock(); }
    void lockLatency() override { _latencyLock.lock(); }
    void unlockLatency() override { _latencyLock.unlock(); }
    // The renderer's teardown; takes the working lock, so never called with it held.
    void reset() override;
    void stop() override { _stopRequested = true; }
    void pause() override { _pauseRequested = true; }
    void setRealFPS(int fps) override { _realFps = fps; }
    int getRealFPS() const override { return _realFps.load(); }
    void setDecoded(bool decoded) override { _decoded = decoded; }
    bool isDecoded() override { return _decoded.load(); }
    bool needRightBlackLine() override { return _rightBlackLine.load(); }
    bool needBottomBlackLine() override { return _bottomBlackLine.load(); }

    // With the working lock held: the pending switch becomes the working buffer.
    void makeSwitch();

    // The render thread's side of one paint. beginPaint handles a stop or pause request
    // (and then gives null), takes the pending switch, marks the working buffer as being
    // painted and gives it with the rendering lock held; endPaint marks it painted and
    // releases the lock. Null (no lock held) when there is nothing to paint, with the reason
    // in why when given.
    YUVPtr* beginPaint(Refusal* why = nullptr);
    void endPaint();
    // The group number of the picture being painted; between beginPaint and endPaint.
    int paintingFrameNo();
    // The paint under way takes a picture not painted before; a repaint of the working
    // picture (the scene changed around it) is not. Between beginPaint and endPaint.
    bool paintingNewPicture() const { return _stampingPaint; }
    // A picture waits for a paint of its own: two came between two paints.
    bool switchPending() const { return _switchLeft.load() || _switchRight.load(); }

    // The visible size of the working picture, under the working lock; empty without one.
    QSize workingPictureSize();

    bool formatChanged() const { return _formatChanged.load(); }
    void clearFormatChanged() { _formatChanged = false; }
    // Reads and clears the flag in one step, so a change made meanwhile is not lost.
    bool takeFormatChanged() { return _formatChanged.exchange(false); }
    bool stopRequested() const { return _stopRequested.load(); }
    bool started() const { return _started.load(); }
    AVPixelFormat pixelFormat() const { return _pixelFormat.load(); }

    // Set on the GUI thread from the video item, read by the renderer.
    void setViewportSize(const QSize& size);
    void setViewportPos(const QPoint& pos);
    QSize viewportSize() const;
    QPoint viewportPos() const;
    void setPictureSettings(float saturation, float brightness, float contrast);
    void setSaturation(float value) { _saturation = value; }
    void setBrightness(float value) { _brightness = value; }
    void setContrast(float value) { _contrast = value; }
    float saturation() const { return _saturation.load(); }
    float brightness() const { return _brightness.load(); }
    float contrast() const { return _contrast.load(); }

    // Tests replace the clock of the paint time stamps.
    void setClock(Clock clock) { _clock = std::move(clock); }
    // Called on the decode thread after each new picture, with no lock of the hand-off held;
    // set once, before any picture is handed over.
    void setPictureListener(std::function<void()> listener) { _pictureListener = std::move(listener); }

signals:
    void streamStarted();

private:
    std::mutex _workingLock;
    std::mutex _renderingLock;
    std::mutex _latencyLock;
    std::atomic<YUVPtr*> _left{nullptr};
    std::atomic<YUVPtr*> _right{nullptr};
    std::atomic<YUVPtr*> _working{nullptr};
    mutable std::mutex _viewportLock;
    QSize _viewportSize{-1, -1};
    QPoint _viewportPos{0, 0};
    std::atomic<AVPixelFormat> _pixelFormat{AV_PIX_FMT_NONE};
    std::atomic<float> _saturation{1.0f};
    std::atomic<float> _brightness{0.0f};
    std::atomic<float> _contrast{1.0f};
    std::atomic<bool> _pauseRequested{false};
    std::atomic<bool> _freshPicture{false}; // working lock
    std::atomic<bool> _switchLeft{false};
    std::atomic<bool> _switchRight{false};
    std::atomic<bool> _paintedLeft{true};
    std::atomic<bool> _paintedRight{true};
    std::atomic<bool> _alternate{true};
    frameTimestamp* _tsLeft = nullptr; // latency lock
    frameTimestamp* _tsRight = nullptr;
    std::atomic<bool> _started{false};
    std::atomic<bool> _stopRequested{false};
    std::atomic<bool> _formatChanged{false};
    std::atomic<int> _encodedPending{0};
    int _frameNoLeft = 0; // latency lock
    int _frameNoRight = 0;
    std::atomic<bool> _rightBlackLine{false};
    std::atomic<bool> _bottomBlackLine{false};
    std::atomic<bool> _decoded{false};
    std::atomic<int> _realFps{0};
    bool _paintingRight = false; // render thread
    // The paint under way is the picture's first: only that one stamps the frame's record.
    bool _stampingPaint = false; // render thread
    Clock _clock;
    std::function<void()> _pictureListener;
};

} // namespace Core::Video
