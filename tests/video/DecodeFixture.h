#pragma once

#include "base/ThreadName.h"
#include "video/FBOContext.h"
#include "video/FrameTimestamp.h"
#include "video/IDecoder.h"
#include "video/IVideoRecorder.h"
#include "video/YUVPtr.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QSize>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace DecodeTest {

// The MD5 of each frame of an ffmpeg framemd5 file, in order.
inline std::vector<std::string> readFrameMd5(const QString& path)
{
    std::vector<std::string> sums;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sums;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        sums.push_back(line.mid(line.lastIndexOf(',') + 1).trimmed().toStdString());
    }
    return sums;
}

// The MD5 of a picture's visible planes laid out as planar 4:2:0 without padding, as the
// ffmpeg tool's raw frames are.
inline std::string pictureMd5(const Core::Video::YUVPtr& p)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    const int w = p.frameWidth;
    const int h = p.frameHeight;
    for (int y = 0; y < h; ++y)
        hash.addData(reinterpret_cast<const char*>(p.yPlane + y * p.yLineSize), w);
    const int cw = (w + 1) / 2;
    const int chh = (h + 1) / 2;
    if (p.pixFormat == AV_PIX_FMT_NV12) {
        QByteArray u(cw, 0), v(cw, 0);
        std::vector<QByteArray> us, vs;
        for (int y = 0; y < chh; ++y) {
            const std::uint8_t* row = p.uPlane + y * p.uLineSize;
            for (int x = 0; x < cw; ++x) {
                u[x] = static_cast<char>(row[2 * x]);
                v[x] = static_cast<char>(row[2 * x + 1]);
            }
            us.push_back(u);
            vs.push_back(v);
        }
        for (const QByteArray& row : us)
            hash.addData(row);
        for (const QByteArray& row : vs)
            hash.addData(row);
    } else {
        for (int y = 0; y < chh; ++y)
            hash.addData(reinterpret_cast<const char*>(p.uPlane + y * p.uLineSize), cw);
        for (int y = 0; y < chh; ++y)
            hash.addData(reinterpret_cast<const char*>(p.vPlane + y * p.vLineSize), cw);
    }
    return hash.result().toHex().toStdString();
}

// The renderer's side of the hand-off on a thread of its own: paints as fast as pictures
// come, noting each new picture's group number and MD5 once.
class PaintingConsumer
{
public:
    struct Picture
    {
        int frameNo;
        std::string md5;
        QSize size;
    };

    explicit PaintingConsumer(Core::Video::FBOContext& context, bool hash = true)
        : _context(context),
          _hash(hash)
    {
        _thread = std::thread([this] { _run(); });
    }
    ~PaintingConsumer() { stop(); }

    void stop()
    {
        _stop = true;
        if (_thread.joinable())
            _thread.join();
    }
    std::vector<Picture> pictures() const
    {
        std::lock_guard<std::mutex> guard(_lock);
        return _pictures;
    }
    std::size_t count() const
    {
        std::lock_guard<std::mutex> guard(_lock);
        return _pictures.size();
    }
    int paints() const { return _paints.load(); }

private:
    void _run()
    {
        setCurrentThreadName("vtrl-test-paint");
        int last = -1;
        const Core::Video::YUVPtr* lastBuffer = nullptr;
        std::uint8_t* lastPlane = nullptr;
        while (!_stop.load()) {
            Core::Video::YUVPtr* p = _context.beginPaint();
            if (!p) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            const int frameNo = _context.paintingFrameNo();
            // A new picture is a new buffer pointer or new planes; a repaint is neither.
            if (p != lastBuffer || p->yPlane != lastPlane || frameNo != last) {
                Picture picture{frameNo, _hash ? pictureMd5(*p) : std::string(), QSize(p->frameWidth, p->frameHeight)};
                std::lock_guard<std::mutex> guard(_lock);
                _pictures.push_back(std::move(picture));
            }
            last = frameNo;
            lastBuffer = p;
            lastPlane = p->yPlane;
            ++_paints;
            _context.endPaint();
        }
    }

    Core::Video::FBOContext& _context;
    bool _hash;
    std::atomic<bool> _stop{false};
    std::atomic<int> _paints{0};
    mutable std::mutex _lock;
    std::vector<Picture> _pictures;
    std::thread _thread;
};

// A frame source the tests fill by hand: the receiver's queue contract (wait mutex and
// condition, queue lock of its own, group number in front of every frame).
class QueueSource : public Core::Video::IDecoder
{
public:
    bool decodePacket(const void*, unsigned) override { return false; }
    bool isPlaying() const override { return true; }
    int hasFrames() const override
    {
        std::lock_guard<std::mutex> guard(_lock);
        return static_cast<int>(_queue.size());
    }
    const QByteArray& nextFrame() override
    {
        std::lock_guard<std::mutex> guard(_lock);
        _current.clear();
        if (!_queue.empty()) {
            _current = std::move(_queue.front());
            _queue.pop_front();
            ++_taken;
        }
        return _current;
    }
    void clear() override
    {
        std::lock_guard<std::mutex> guard(_lock);
        _queue.clear();
        ++_clears;
    }
    QMap<int, Core::Video::frameTimestamp*>* getTsMap() const override { return &_tsMap; }
    void setRender(Core::Video::IStreamRenderer*) override {}
    int codecType() const override { return _codec.load(); }
    void setCodecType(int type) override { _codec = type; }

    // Queues one frame: the group number, then the access unit.
    void push(std::uint16_t group, const QByteArray& unit)
    {
        QByteArray frame(2, Qt::Uninitialized);
        frame[0] = static_cast<char>(group & 0xff);
        frame[1] = static_cast<char>(group >> 8);
        frame += unit;
        {
            std::lock_guard<std::mutex> guard(_lock);
            _queue.push_back(std::move(frame));
        }
        frameAvailable.notify_one();
    }
    int clears() const { return _clears.load(); }
    int taken() const { return _taken.load(); }

private:
    mutable std::mutex _lock;
    std::deque<QByteArray> _queue;
    QByteArray _current;
    std::atomic<int> _clears{0};
    std::atomic<int> _taken{0};
    std::atomic<int> _codec{0};
    mutable QMap<int, Core::Video::frameTimestamp*> _tsMap;
};

// What the decoder hands the clip recorder.
class RecorderLog : public Core::Video::IVideoRecorder
{
public:
    void addVideoData(const void*, unsigned) override { ++units; }
    void setResolution(int width, int height) override
    {
        std::lock_guard<std::mutex> guard(lock);
        sizes.emplace_back(width, height);
    }
    bool isRecordingInProgress() const override { return false; }

    std::atomic<int> units{0};
    std::mutex lock;
    std::vector<QSize> sizes;
};

// The decoder's own log category and the one the codec library's lines reach.
inline const std::set<std::string> cDecoderLog = {"ffmpeg decoder", "default"};

} // namespace DecodeTest
