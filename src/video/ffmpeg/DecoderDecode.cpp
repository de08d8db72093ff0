// The decode step: one access unit into the codec, its pictures out to the hand-off.
#include "video/ffmpeg/Decoder.h"

#include "video/FrameTimestamp.h"
#include "video/IDecoder.h"
#include "video/IStreamRenderer.h"
#include "video/IVideoRecorder.h"
#include "video/ffmpeg/HWHelper.h"
#include "video/ffmpeg/HwDevice.h"
#include "video/ffmpeg/PixelConverter.h"

namespace Core::Video::FFMPEG {

bool Decoder::decodePacket(const void* data, unsigned size)
{
    std::unique_lock<std::recursive_mutex> lock(_decode_lock);
    if (!_codec_ctx)
        return false;
    _stampTs(1);
    if (_video_recorder)
        _video_recorder->addVideoData(data, size);
    if (!_packet && !(_packet = av_packet_alloc()))
        return false;
    if (!_input.fill(_packet, data, size))
        return false;
    _releaseLeftPicture();
    bool handed = false;
    const bool ok = _sendPacket() && _receiveLoop(handed);
    if (ok || _codec_ctx)
        return ok && handed;
    // The context went with a failure: reopen, without the decode lock for the pause.
    lock.unlock();
    reinitHW();
    return false;
}

// Sends the filled packet; the packet is empty again afterwards.
bool Decoder::_sendPacket()
{
    ++_packets_sent;
    int r = avcodec_send_packet(_codec_ctx, _packet);
    if (r == 0) {
        av_packet_unref(_packet);
        return true;
    }
    qCWarning(videoRender) << "Failed to send/decode packet:" << r;
    if (r == AVERROR(EAGAIN)) {
        AVFrame* pending = av_frame_alloc();
        avcodec_receive_frame(_codec_ctx, pending);
        av_frame_free(&pending);
        r = avcodec_send_packet(_codec_ctx, _packet);
        av_packet_free(&_packet);
        return r == 0;
    }
    av_packet_free(&_packet);
    if (_hw_active.load()) {
        qCInfo(videoRender) << "Try to reinit, assuming HW decode error.";
        _freeContext();
        return false;
    }
    // Software keeps its context; the picture would stay broken until the next key frame.
    _requestKeyFrameThrottled();
    return false;
}

// False when the context had to go (the caller reopens it).
bool Decoder::_receiveLoop(bool& handed)
{
    for (;;) {
        for (AVFrame*& frame : _transfer_frames)
            if (!frame)
                frame = av_frame_alloc();
        if (!_recv_frame)
            _recv_frame = av_frame_alloc();
        if (!_recv_frame || !_transfer_frames[0] || !_transfer_frames[1])
            return true;
        const int r = avcodec_receive_frame(_codec_ctx, _recv_frame);
        if (r < 0) {
            _unrefFrames();
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return true;
            qCWarning(videoRender) << "Failed to receive frame:" << r;
            av_packet_free(&_packet);
            _freeContext();
            return false;
        }
        if (!_thin(_source ? _source->hasFrames() : 0))
            continue;
        if (!_playing.load()) {
            _unrefFrames();
            return true;
        }
        av_log_set_level(AV_LOG_INFO);
        waitRender();
        if (!_takeOut(_recv_frame))
            return _codec_ctx != nullptr;
        if (!_playing.load()) {
            _unrefFrames();
            return true;
        }
        if (!_sync.exchange(true)) {
            _avg_queued_frames = 0.0f;
            emit hasSync();
        }
        if (_renderer)
            _renderer->lockWorking();
        _sendDecodedFrame(_out_frame);
        if (_renderer)
            _renderer->setDecoded(true);
        _unrefFrames();
        if (_helper)
            _helper->closeFrame();
        _out_frame = nullptr;
        _stampTs(2);
        _transfer_index ^= 1;
        if (_renderer)
            _renderer->unlockWorking();
        handed = true;
    }
}

// Backlog thinning: while three or more frames wait after a shown picture, every second
// picture is dropped, until a shown picture finds the queue empty. False drops this one.
bool Decoder::_thin(int queued)
{
    if (_needSkip && !_wasSkipped) {
        av_frame_unref(_transfer_frames[_transfer_index]);
        av_frame_unref(_recv_frame);
        ++_decoded_frames;
        _wasSkipped = true;
        return false;
    }
    if (_needSkip) {
        if (queued == 0)
            _needSkip = false;
    } else {
        _needSkip = queued >= cThinningQueue;
    }
    _wasSkipped = false;
    return true;
}

// Chooses the frame to hand over: a hardware picture brought into memory, or the
// software one. False when the picture is dropped; the context is gone when it had to be.
bool Decoder::_takeOut(AVFrame* frame)
{
    if (!_hw_active.load() || !_hw->holds(frame)) {
        // A hardware configuration whose pictures come out in software (the library fell
        // back on its own) is software decoding, and said so once per opening.
        if (_hw_active.load() && !_softwareSeen) {
            _softwareSeen = true;
            _have_error = true;
            qCWarning(videoRender) << "The hardware configuration decodes in software";
        }
        _hw_frames = false;
        _out_frame = frame;
        return true;
    }
    _hw_frames = true;
    AVFrame* target = _transfer_frames[_transfer_index];
    if (_helper) {
        const bool resized = frame->width != _picture_width || frame->height != _picture_height;
        if (resized && _renderer) {
            _renderer->pause();
            _renderer->lockRendering();
        }
        const bool taken = _helper->takeFrame(frame, target, frame->width, frame->height);
        if (resized && _renderer)
            _renderer->unlockRendering();
        if (!taken) {
            qCWarning(videoRender) << "Failed to HW copy the frame.";
            _helper->closeFrame();
            _unrefFrames();
            av_packet_free(&_packet);
            _freeContext();
            return false;
        }
    } else {
        const int r = _hw->transfer(target, frame);
        if (r < 0) {
            // A device that cannot give its pictures back shows nothing at all: treat it
            // as a failing decoder, so the fallback ends with a picture.
            qCWarning(videoRender) << "Failed to transfer data" << r;
            _unrefFrames();
            av_packet_free(&_packet);
            _freeContext();
            return false;
        }
    }
    if (target->width == 0)
        target->width = frame->width;
    if (target->height == 0)
        target->height = frame->height;
    _out_frame = target;
    return true;
}

// The picture before the last one, once the renderer has shown the last one and will not
// come back to it, goes back to the codec's pool before the next picture is decoded: the
// codec then writes into memory it read a moment ago instead of memory untouched for longer.
void Decoder::_releaseLeftPicture()
{
    AVFrame*& stale = _held_frames[_right_side ? 0 : 1];
    if (!stale || !_renderer)
        return;
    Core::Video::YUVPtr* staleBuffer = _right_side ? &_right_yuv : &_left_yuv;
    const Core::Video::YUVPtr* last = _right_side ? &_left_yuv : &_right_yuv;
    _renderer->lockWorking();
    // A switch to the stale buffer still to come clears its painted mark, and the working
    // buffer changes only under the working lock: the renderer reads the stale one no more
    // until it is given a new picture.
    if (_renderer->workingTexture() == last && _renderer->hasPainted(!_right_side) &&
        _renderer->hasPainted(_right_side)) {
        staleBuffer->yPlane = staleBuffer->uPlane = staleBuffer->vPlane = nullptr;
        clearFrame(stale);
        av_frame_free(&stale);
    }
    _renderer->unlockWorking();
}

void Decoder::_unrefFrames()
{
    for (AVFrame* frame : _transfer_frames)
        if (frame)
            av_frame_unref(frame);
    if (_recv_frame)
        av_frame_unref(_recv_frame);
}

void Decoder::_attachBuffers()
{
    _renderer->setPictureFormat(_picture_format.load());
    _renderer->setTextures(&_left_yuv, &_right_yuv);
    // New buffers start on the left, as the renderer does: a picture in the right one
    // first would be shown after the one that follows it.
    _right_side = false;
}

// Hands one picture to the renderer with the working lock held. The given frame stays the
// caller's; what a picture buffer keeps is a reference of its own.
void Decoder::_sendDecodedFrame(AVFrame* f)
{
    const auto decoded = static_cast<AVPixelFormat>(f->format);
    const int ch = _getCodedHeight() > f->height ? _getCodedHeight() : f->height;
    _converter->report(decoded);
    // The buffer keeps a reference of its own (or a converted copy): the codec's and the
    // transfer's frames are reused for the next picture.
    AVFrame* own = nullptr;
    if (PixelConverter::needsConversion(decoded)) {
        own = _converter->convert(f, ch);
        if (!own)
            qCWarning(videoRender) << "Failed to convert the picture from" << decoded;
    } else if ((own = av_frame_alloc()) && av_frame_ref(own, f) == 0) {
        own->format = PixelConverter::shownAs(decoded);
    } else {
        av_frame_free(&own);
    }
    clearFrame(f);
    if (!own)
        return;
    f = own;

    const auto format = static_cast<AVPixelFormat>(f->format);
    const bool changed = f->width != _picture_width || f->height != _picture_height || format != _picture_format.load();
    if (changed) {
        _picture_width = f->width;
        _picture_height = f->height;
        _picture_format = format;
        if (_renderer)
            _renderer->lockRendering();
        _left_yuv.init(f->linesize[0], ch, format);
        _right_yuv.init(f->linesize[0], ch, format);
        if (_renderer) {
            _attachBuffers();
            _renderer->unlockRendering();
        }
        qCInfo(videoRender) << "First valid (or different size) frame:" << f->width << "x" << f->height
                            << ", fmt:" << format << "WxH:" << _getWidth() << _getHeight() << "Coded WxH"
                            << _getCodedWidth() << ch << "LineSize:" << f->linesize[0] << f->linesize[1]
                            << f->linesize[2];
        if (_video_recorder)
            _video_recorder->setResolution(f->width, f->height);
    }
    if (f->decode_error_flags || (f->flags & (AV_FRAME_FLAG_CORRUPT | AV_FRAME_FLAG_DISCARD))) {
        qCWarning(videoRender) << "Decode errors (skip frame):" << _frame_no << f->decode_error_flags << f->flags;
        ++_broken_frames;
        clearFrame(f);
        av_frame_free(&f);
        _requestKeyFrameThrottled();
        return;
    }
    if (_renderer && (!_renderer->workingTexture() || _renderer->pixFormatEmpty())) {
        _renderer->lockRendering();
        _attachBuffers();
        _renderer->unlockRendering();
        _working_yuv = _right_side ? &_right_yuv : &_left_yuv;
        qCDebug(videoRender) << "\t\t*** Initial state, working:" << static_cast<void*>(_working_yuv)
                             << (_right_side ? "right" : "left");
    }
    if (f->height == 0) {
        qCWarning(videoRender) << "Frame height is 0";
        clearFrame(f);
        av_frame_free(&f);
        return;
    }
    if (!_renderer || (!changed && !_renderer->hasPainted(_right_side))) {
        ++_decoded_frames;
        clearFrame(f);
        av_frame_free(&f);
        return;
    }
    Core::Video::YUVPtr* working = _right_side ? &_right_yuv : &_left_yuv;
    _working_yuv = working;
    AVFrame*& held = _held_frames[_right_side ? 0 : 1];
    if (held) {
        clearFrame(held);
        av_frame_free(&held);
    }
    if (!working->assign(f->data, f->linesize, ch, static_cast<std::uint64_t>(_frame_no))) {
        qCWarning(videoRender) << "   _working_yuv->assign returned false";
        clearFrame(f);
        av_frame_free(&f);
        return;
    }
    working->frameHeight = f->height;
    working->frameWidth = f->width;
    held = f;
    _renderer->incEncoded();
    ++_decoded_frames;
    ++_frames_this_second;

    _renderer->lockLatency();
    Core::Video::frameTimestamp* record = nullptr;
    if (_source) {
        _ts_map = _source->getTsMap();
        if (_ts_map)
            record = _ts_map->value(_frame_no, nullptr);
    }
    if (_right_side) {
        _renderer->setFrameNoToRight(_frame_no);
        _renderer->setTimestampToRight(record);
        _renderer->switchTextureToRight();
    } else {
        _renderer->setFrameNoToLeft(_frame_no);
        _renderer->setTimestampToLeft(record);
        _renderer->switchTextureToLeft();
    }
    _renderer->unlockLatency();
    _right_side = !_right_side;
}

} // namespace Core::Video::FFMPEG
