/*
 * Hands decoded pictures from the decode thread to the render thread through two buffers and a
 * pointer to the working one. The decoder marks a filled buffer with a switch request under the
 * working lock; beginPaint turns a request into the working buffer and keeps the rendering lock
 * until endPaint. Per-buffer painted flags tell the decoder when a buffer may be refilled. Stop
 * and pause are only requests, carried out at the next beginPaint on the render thread.
 */
#include "video/FBOContext.h"

#include "video/FrameTimestamp.h"
#include "video/YUVPtr.h"

#include <QDebug>

#include <chrono>

namespace Core::Video {

namespace {

std::int64_t steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

FBOContext::FBOContext(QObject* parent)
    : QObject(parent),
      _clock(steadyNow)
{
}

bool FBOContext::initialized() const
{
    return _left.load() && _right.load();
}

void FBOContext::setTextures(YUVPtr* left, YUVPtr* right)
{
    _left = left;
    _right = right;
    _working = left;
    // Requests and painted marks belonged to the old buffers' pictures.
    _switchLeft = false;
    _switchRight = false;
    // Buffers with nothing to show count as painted, so the decoder may fill both at once.
    _paintedLeft = true;
    _paintedRight = true;
    _formatChanged = true;
    _alternate = false;
}

bool FBOContext::hasPainted(bool right) const
{
    return right ? _paintedRight.load() : _paintedLeft.load();
}

bool FBOContext::isLeft()
{
    return _working.load() == _left.load();
}

void FBOContext::unlockWorking()
{
    // The flag is taken while the lock is still held, then the listener runs after the release, so
    // it may take the working lock itself. An unlock without a new picture calls nobody.
    const bool fresh = _freshPicture.exchange(false);
    _workingLock.unlock();
    if (fresh && _pictureListener)
        _pictureListener();
}

void FBOContext::switchTextureToLeft()
{
    _paintedLeft = false;
    _switchLeft = true;
    _freshPicture = true;
}

void FBOContext::switchTextureToRight()
{
    _paintedRight = false;
    _switchRight = true;
    _freshPicture = true;
}

void FBOContext::setPictureFormat(AVPixelFormat format)
{
    const AVPixelFormat previous = _pixelFormat.exchange(format);
    // The first format after a reset is no change: none to YUV420P leaves the flag alone, YUV420P
    // to NV12 raises it.
    if (previous != AV_PIX_FMT_NONE && previous != format)
        _formatChanged = true;
}

void FBOContext::reset()
{
    // Under the working lock: a hand-off under way is dropped whole, never left half
    // attached for the decoder to take for a picture the renderer can show.
    std::lock_guard<std::mutex> working(_workingLock);
    _pixelFormat = AV_PIX_FMT_NONE;
    _switchLeft = false;
    _switchRight = false;
    _pauseRequested = false;
    // Lets the first paint of the next stream emit streamStarted again; a pause leaves this flag
    // set, so resuming does not.
    _started = false;
    _stopRequested = false;
    _formatChanged = false;
    _left = nullptr;
    _right = nullptr;
    _working = nullptr;
    {
        std::lock_guard<std::mutex> guard(_viewportLock);
        _viewportSize = QSize(0, 0);
        _viewportPos = QPoint(0, 0);
    }
    _paintedLeft = true;
    _paintedRight = true;
}

// Takes at most one request per call and flips _alternate each time, so two waiting pictures come
// out in the order they were filled. After setTextures _alternate is false: taking left makes it
// true, and if right and then left are filled before the next paint, right goes first and left
// stays pending.
void FBOContext::makeSwitch()
{
    const bool left = _switchLeft.load();
    const bool right = _switchRight.load();
    if (!left && !right)
        return;
    if (left && right) {
        if (_alternate.load()) {
            _working = _right.load();
            _switchRight = false;
        } else {
            _working = _left.load();
            _switchLeft = false;
        }
    } else if (left) {
        _working = _left.load();
        _switchLeft = false;
    } else {
        _working = _right.load();
        _switchRight = false;
    }
    _alternate = !_alternate.load();
}

YUVPtr* FBOContext::beginPaint(Refusal* why)
{
    Refusal ignored;
    Refusal& refusal = why ? *why : ignored;
    refusal = Refusal::None;
    // Handled before the working lock is taken, because reset locks that same non-recursive mutex.
    if (_stopRequested.load()) {
        reset();
        refusal = Refusal::Stopped;
        return nullptr;
    }
    std::unique_lock<std::mutex> working(_workingLock);
    if (!initialized()) {
        refusal = Refusal::NoBuffers;
        return nullptr;
    }
    if (_pauseRequested.exchange(false)) {
        // Under the working lock, so buffers the decoder attaches meanwhile are not dropped.
        setTextures(nullptr, nullptr);
        _working = nullptr;
        refusal = Refusal::Paused;
        return nullptr;
    }
    // Taken while the working lock is held, so code needing both must lock working first or risk a
    // deadlock.
    _renderingLock.lock();
    const bool pending = switchPending();
    makeSwitch();
    YUVPtr* p = _working.load();
    // Only YUV420P needs a third plane; other formats pass with two.
    if (!p || !p->yPlane || !p->uPlane || (p->pixFormat == AV_PIX_FMT_YUV420P && !p->vPlane)) {
        _renderingLock.unlock();
        refusal = Refusal::NoPicture;
        return nullptr;
    }
    _paintingRight = p == _right.load();
    // A repaint of a picture already shown is not part of its frame's way to the screen.
    _stampingPaint = pending;
    {
        std::lock_guard<std::mutex> latency(_latencyLock);
        (_paintingRight ? _paintedRight : _paintedLeft) = false;
        frameTimestamp* ts = _paintingRight ? _tsRight : _tsLeft;
        if (ts && _stampingPaint)
            ts->points[3] = _clock();
    }
    working.unlock();
    if (pending)
        --_encodedPending;
    if (!_started.exchange(true)) {
        qInfo() << "Starting rendering...";
        emit streamStarted();
    }
    // Padding shows as a line or column beyond the visible picture: 1080 visible rows in 1088
    // coded ones set the bottom flag.
    _rightBlackLine = p->frameWidth < p->yLineSize;
    _bottomBlackLine = p->frameHeight < p->codedHeight;
    return p;
}

void FBOContext::endPaint()
{
    {
        std::lock_guard<std::mutex> latency(_latencyLock);
        frameTimestamp* ts = _paintingRight ? _tsRight : _tsLeft;
        // The stamp is written before the painted flag goes up, so a decoder that sees the flag
        // finds the record complete.
        if (ts && _stampingPaint)
            ts->points[4] = _clock();
        (_paintingRight ? _paintedRight : _paintedLeft) = true;
    }
    _renderingLock.unlock();
}

int FBOContext::paintingFrameNo()
{
    std::lock_guard<std::mutex> latency(_latencyLock);
    return _paintingRight ? _frameNoRight : _frameNoLeft;
}

QSize FBOContext::workingPictureSize()
{
    std::lock_guard<std::mutex> working(_workingLock);
    const YUVPtr* p = _working.load();
    return p ? QSize(p->frameWidth, p->frameHeight) : QSize();
}

void FBOContext::setViewportSize(const QSize& size)
{
    std::lock_guard<std::mutex> guard(_viewportLock);
    _viewportSize = size;
}

void FBOContext::setViewportPos(const QPoint& pos)
{
    std::lock_guard<std::mutex> guard(_viewportLock);
    _viewportPos = pos;
}

QSize FBOContext::viewportSize() const
{
    std::lock_guard<std::mutex> guard(_viewportLock);
    return _viewportSize;
}

QPoint FBOContext::viewportPos() const
{
    std::lock_guard<std::mutex> guard(_viewportLock);
    return _viewportPos;
}

void FBOContext::setPictureSettings(float saturation, float brightness, float contrast)
{
    _saturation = saturation;
    _brightness = brightness;
    _contrast = contrast;
}

} // namespace Core::Video
