#pragma once

#include "video/FBOContext.h"
#include "video/FrameTimestamp.h"
#include "video/YUVPtr.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace GlTest {

// Pictures the tests show go here for people to look at.
inline QString screenshotPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(VTRL_SCREENSHOT_DIR));
    return QStringLiteral(VTRL_SCREENSHOT_DIR "/%1.png").arg(name);
}

struct Yuv
{
    int y, u, v;
};

struct Picture
{
    float saturation = 1.0f;
    float brightness = 0.0f;
    float contrast = 1.0f;
};

// The colour the renderer must show for one sample, worked out here from the formulas:
// BT.601 analog coefficients on 0..1 values, then saturation, contrast and brightness,
// clamped by the 8-bit framebuffer.
inline QColor expectedColour(Yuv c, Picture p)
{
    const double y = c.y / 255.0;
    const double u = c.u / 255.0 - 0.5;
    const double v = c.v / 255.0 - 0.5;
    double rgb[3] = {y + 1.13983 * v, y - 0.39465 * u - 0.58060 * v, y + 2.03211 * u};
    const double l = 0.3086 * rgb[0] + 0.6094 * rgb[1] + 0.0820 * rgb[2];
    int out[3];
    for (int i = 0; i < 3; ++i) {
        double x = p.saturation * rgb[i] + (1.0 - p.saturation) * l;
        x = p.contrast * x + (1.0 - p.contrast) / 2.0;
        x += p.brightness;
        out[i] = static_cast<int>(std::lround(std::clamp(x, 0.0, 1.0) * 255.0));
    }
    return QColor(out[0], out[1], out[2]);
}

inline ::testing::AssertionResult near(QColor got, QColor want, int tolerance = 2)
{
    if (std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance &&
        std::abs(got.blue() - want.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.name().toStdString() << " want " << want.name().toStdString();
}

// A decoded picture as the decoder leaves it, in memory the test owns: blocks of 32 x 32
// luma pixels, each of one Y/U/V triple from ramps, and padding of another colour right
// of the visible width and below the visible height.
class SyntheticPicture
{
public:
    static constexpr int cBlock = 32;

    SyntheticPicture(int width, int height, int lineSize, int codedHeight, AVPixelFormat format,
                     Yuv padding = {235, 16, 240})
        : width(width),
          height(height),
          lineSize(lineSize),
          codedHeight(codedHeight),
          format(format),
          _y(static_cast<std::size_t>(lineSize) * codedHeight),
          _u(static_cast<std::size_t>(lineSize) * codedHeight / (format == AV_PIX_FMT_NV12 ? 2 : 4)),
          _v(format == AV_PIX_FMT_NV12 ? 0 : static_cast<std::size_t>(lineSize) * codedHeight / 4)
    {
        for (int row = 0; row < codedHeight; ++row)
            for (int x = 0; x < lineSize; ++x)
                _y[row * lineSize + x] = static_cast<std::uint8_t>(_at(x, row, padding).y);
        const int chromaLine = format == AV_PIX_FMT_NV12 ? lineSize : lineSize / 2;
        for (int row = 0; row < codedHeight / 2; ++row)
            for (int x = 0; x < lineSize / 2; ++x) {
                const Yuv c = _at(2 * x, 2 * row, padding);
                if (format == AV_PIX_FMT_NV12) {
                    _u[row * chromaLine + 2 * x] = static_cast<std::uint8_t>(c.u);
                    _u[row * chromaLine + 2 * x + 1] = static_cast<std::uint8_t>(c.v);
                } else {
                    _u[row * chromaLine + x] = static_cast<std::uint8_t>(c.u);
                    _v[row * chromaLine + x] = static_cast<std::uint8_t>(c.v);
                }
            }
        planes[0] = _y.data();
        planes[1] = _u.data();
        planes[2] = _v.empty() ? nullptr : _v.data();
        lineSizes[0] = lineSize;
        lineSizes[1] = chromaLine;
        lineSizes[2] = format == AV_PIX_FMT_NV12 ? 0 : chromaLine;
    }

    // The ramps: Y grows to the right, U downwards, V to the left.
    static Yuv block(int column, int row)
    {
        return {20 + 29 * (column % 8), 40 + 58 * (row % 4), 220 - 25 * (column % 8)};
    }
    int columns() const { return width / cBlock; }
    int rows() const { return height / cBlock; }

    const int width, height, lineSize, codedHeight;
    const AVPixelFormat format;
    std::uint8_t* planes[3];
    int lineSizes[3];

private:
    Yuv _at(int x, int y, Yuv padding) const
    {
        return x >= width || y >= height ? padding : block(x / cBlock, y / cBlock);
    }

    std::vector<std::uint8_t> _y, _u, _v;
};

// The decoder's side of the hand-off: two buffers, each filled only once its last
// picture was painted, with a time-stamp record per picture.
class Feeder
{
public:
    explicit Feeder(Core::Video::FBOContext& context)
        : _context(context)
    {
    }

    // New geometry or format: both buffers again, as at the decoder's first picture.
    void attach(const SyntheticPicture& p)
    {
        _context.lockRendering();
        _left.init(p.lineSize, p.codedHeight, p.format);
        _right.init(p.lineSize, p.codedHeight, p.format);
        _context.setPictureFormat(p.format);
        _context.setTextures(&_left, &_right);
        _context.unlockRendering();
        _useRight = false;
    }

    // Hands one picture over; false while the buffer's last picture is not painted.
    bool hand(SyntheticPicture& p, int frameNo, Core::Video::frameTimestamp* ts = nullptr)
    {
        if (!_context.workingTexture() || _context.pixFormatEmpty())
            attach(p);
        _context.lockWorking();
        Core::Video::YUVPtr& buffer = _useRight ? _right : _left;
        if (!_context.hasPainted(_useRight) || !buffer.assign(p.planes, p.lineSizes, p.codedHeight, 0)) {
            _context.unlockWorking();
            return false;
        }
        buffer.frameWidth = p.width;
        buffer.frameHeight = p.height;
        _context.incEncoded();
        _context.lockLatency();
        if (_useRight) {
            _context.setFrameNoToRight(frameNo);
            _context.setTimestampToRight(ts);
            _context.switchTextureToRight();
        } else {
            _context.setFrameNoToLeft(frameNo);
            _context.setTimestampToLeft(ts);
            _context.switchTextureToLeft();
        }
        _context.unlockLatency();
        _context.setDecoded(true);
        _context.unlockWorking();
        _useRight = !_useRight;
        return true;
    }

private:
    Core::Video::FBOContext& _context;
    Core::Video::YUVPtr _left, _right;
    bool _useRight = false;
};

// A shown window with its own context current, in the run's default format (the
// platform's: 3.2 core), for driving the renderer by hand.
class GlWindow
{
public:
    explicit GlWindow(QSize size)
    {
        window.setSurfaceType(QSurface::OpenGLSurface);
        window.setFlags(Qt::FramelessWindowHint);
        window.resize(size);
        window.create();
        window.show();
        context.setFormat(QSurfaceFormat::defaultFormat());
        _ok = context.create() && context.makeCurrent(&window);
    }
    ~GlWindow()
    {
        if (_ok)
            context.doneCurrent();
    }

    bool ok() const { return _ok; }
    QSize pixels() const { return window.size() * window.devicePixelRatio(); }
    QOpenGLFunctions* gl() { return context.functions(); }

    // The back buffer as painted so far, top row first.
    QImage read()
    {
        const QSize s = pixels();
        QImage image(s, QImage::Format_RGBA8888);
        gl()->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        gl()->glReadPixels(0, 0, s.width(), s.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
        return image.mirrored();
    }

    QWindow window;
    QOpenGLContext context;

private:
    bool _ok = false;
};

} // namespace GlTest
