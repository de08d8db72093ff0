#pragma once

#include "net/IBaseDecoder.h"

#include <QMap>

#include <condition_variable>
#include <mutex>

class QByteArray;

namespace Core::Video {

class IStreamRenderer;
struct frameTimestamp;

// A source of whole encoded frames for the decode thread. The consumer holds waitMutex
// while it checks for frames, waits on frameAvailable and decodes; the source signals
// frameAvailable for every frame it queues without taking waitMutex, so it never waits
// for the decoder.
class IDecoder : public Core::IBaseDecoder
{
public:
    std::condition_variable frameAvailable;
    std::mutex waitMutex;

    // Frames waiting; non-zero means nextFrame yields one.
    virtual int hasFrames() const = 0;
    // The oldest frame (two bytes little-endian group number, then the access unit), or an
    // empty array; valid until the next call.
    virtual const QByteArray& nextFrame() = 0;
    // Drops the queued frames and waits for the next key frame.
    virtual void clear() = 0;
    // Group number to time-stamp record; read and changed only under the renderer's
    // latency lock.
    virtual QMap<int, frameTimestamp*>* getTsMap() const = 0;
    virtual void setRender(IStreamRenderer* render) = 0;
    // 0 H.264, 1 H.265.
    virtual int codecType() const = 0;
    virtual void setCodecType(int type) = 0;
};

} // namespace Core::Video
