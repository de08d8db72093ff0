#include "SideBySide.h"
#include "video/FBOContext.h"
#include "video/YUVPtr.h"
#include "video/gl/GLRender.h"
#include "video/gl/Shaders.h"

#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int cWidth = 1920;
constexpr int cHeight = 1080;
constexpr int cCodedHeight = 1088;
// Paints made before either side's figure starts.
constexpr int cWarmUp = 3;
// A dozen frames or more per repetition whatever the run's minimum time; the median of the
// repetitions is the figure, so a burst of other work on the machine (the rasteriser runs
// on the painting thread) shifts one repetition, not the figure.
constexpr double cMinSeconds = 0.5;
constexpr int cRepetitions = 5;

// A 1080p window with its context current, made alike for both sides of the comparison. Each
// run makes its own: one kept in a static would outlive the application and crash at exit.
struct GlTarget
{
    QWindow window;
    QOpenGLContext context;

    // False without a display with OpenGL.
    bool open()
    {
        window.setSurfaceType(QSurface::OpenGLSurface);
        window.setFlags(Qt::FramelessWindowHint);
        window.resize(cWidth, cHeight);
        window.show();
        QSurfaceFormat format;
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
        context.setFormat(format);
        return context.create() && context.makeCurrent(&window);
    }
};

// Decoded planes of a 1080p picture (mid-grey ramps), as the decoder's frames hold them.
struct Planes
{
    explicit Planes(AVPixelFormat format)
        : format(format),
          y(static_cast<std::size_t>(cWidth) * cCodedHeight),
          u(static_cast<std::size_t>(cWidth) * cCodedHeight / (format == AV_PIX_FMT_NV12 ? 2 : 4)),
          v(format == AV_PIX_FMT_NV12 ? 0 : static_cast<std::size_t>(cWidth) * cCodedHeight / 4)
    {
        for (std::size_t i = 0; i < y.size(); ++i)
            y[i] = static_cast<std::uint8_t>(i % 251);
        for (std::size_t i = 0; i < u.size(); ++i)
            u[i] = static_cast<std::uint8_t>(64 + i % 127);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<std::uint8_t>(192 - i % 127);
        data[0] = y.data();
        data[1] = u.data();
        data[2] = v.empty() ? nullptr : v.data();
        lines[0] = cWidth;
        lines[1] = format == AV_PIX_FMT_NV12 ? cWidth : cWidth / 2;
        lines[2] = format == AV_PIX_FMT_NV12 ? 0 : cWidth / 2;
    }

    AVPixelFormat format;
    std::vector<std::uint8_t> y, u, v;
    std::uint8_t* data[3];
    int lines[3];
};

// Our renderer's paint of a picture handed over as the decode thread does.
class OurPaint
{
public:
    explicit OurPaint(const Planes& planes)
        : _planes(planes)
    {
        _render.setRenderContext(&_context);
        for (Core::Video::YUVPtr& b : _buffers)
            b.init(cWidth, cCodedHeight, planes.format);
        _context.setPictureFormat(planes.format);
        _context.setTextures(&_buffers[0], &_buffers[1]);
        _context.setViewportSize(QSize(cWidth, cHeight));
    }
    // In the context it painted in.
    ~OurPaint() { _render.deinit(); }
    OurPaint(const OurPaint&) = delete;
    OurPaint& operator=(const OurPaint&) = delete;

    // One picture handed over as the decoder does it.
    void handOff()
    {
        _context.lockWorking();
        _buffers[_side].assign(_planes.data, _planes.lines, cCodedHeight, 0);
        _buffers[_side].frameWidth = cWidth;
        _buffers[_side].frameHeight = cHeight;
        _context.incEncoded();
        _context.lockLatency();
        if (_side)
            _context.switchTextureToRight();
        else
            _context.switchTextureToLeft();
        _context.unlockLatency();
        _context.unlockWorking();
        _side ^= 1;
    }

    // The program, the textures and the driver's own first-use work are made by the first.
    void paint() { _render.paint(); }

private:
    const Planes& _planes;
    Core::Video::FBOContext _context;
    Core::Video::GLRender _render;
    Core::Video::YUVPtr _buffers[2];
    int _side = 0;
};

// The peer: the same planes into textures of the same layout with glTexSubImage2D and one draw
// with the same shader, nothing else, in a context of its own.
class BareUploadDraw
{
public:
    BareUploadDraw(QOpenGLExtraFunctions* f, const Planes& planes)
        : _f(f),
          _planes(planes),
          _planeCount(planes.format == AV_PIX_FMT_NV12 ? 2 : 3)
    {
        const bool nv12 = planes.format == AV_PIX_FMT_NV12;
        const auto shaders = Core::Video::GL::makeShaders(Core::Video::GL::ShaderVersion::Glsl330);
        _program.addShaderFromSourceCode(QOpenGLShader::Vertex, shaders->sVertex());
        _program.addShaderFromSourceCode(QOpenGLShader::Fragment,
                                         nv12 ? shaders->sFragmentNV() : shaders->sFragmentSW());
        _program.bindAttributeLocation("vertexIn", 0);
        _program.bindAttributeLocation("textureIn", 1);
        _linked = _program.link();
        if (!_linked)
            return;
        _program.bind();
        _program.setUniformValue("u_saturation", 1.0f);
        _program.setUniformValue("u_brightness", 0.0f);
        _program.setUniformValue("u_contrast", 1.0f);
        const char* samplers[3] = {"tex_y", nv12 ? "tex_uv" : "tex_u", "tex_v"};
        f->glGenTextures(_planeCount, _textures);
        _widths[1] = cWidth / 2;
        _formats[1] = nv12 ? GLenum(GL_RG) : GLenum(GL_RED);
        for (int i = 0; i < _planeCount; ++i) {
            f->glActiveTexture(GL_TEXTURE0 + i);
            f->glBindTexture(GL_TEXTURE_2D, _textures[i]);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            f->glTexStorage2D(GL_TEXTURE_2D, 1, _formats[i] == GL_RG ? GL_RG8 : GL_R8, _widths[i], _heights[i]);
            _program.setUniformValue(samplers[i], i);
        }
        const float sy = static_cast<float>(cHeight) / cCodedHeight - 0.5f / cCodedHeight;
        const float vertices[16] = {-1, 1, -1, -1, 1, -1, 1, 1, 0, 0, 0, sy, 1, sy, 1, 0};
        f->glGenVertexArrays(1, &_vao);
        f->glBindVertexArray(_vao);
        f->glGenBuffers(1, &_vbo);
        f->glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        f->glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
        f->glEnableVertexAttribArray(0);
        f->glEnableVertexAttribArray(1);
        f->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        f->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(8 * sizeof(float)));
        f->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        f->glViewport(0, 0, cWidth, cHeight);
    }
    // In its own context.
    ~BareUploadDraw()
    {
        if (!_linked)
            return;
        _f->glDeleteBuffers(1, &_vbo);
        _f->glDeleteVertexArrays(1, &_vao);
        _f->glDeleteTextures(_planeCount, _textures);
        _f->glActiveTexture(GL_TEXTURE0);
        _program.release();
    }
    BareUploadDraw(const BareUploadDraw&) = delete;
    BareUploadDraw& operator=(const BareUploadDraw&) = delete;

    // False when the shader does not link.
    bool ready() const { return _linked; }

    void paint()
    {
        for (int i = 0; i < _planeCount; ++i) {
            _f->glActiveTexture(GL_TEXTURE0 + i);
            _f->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _widths[i], _heights[i], _formats[i], GL_UNSIGNED_BYTE,
                                _planes.data[i]);
        }
        _f->glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }

private:
    QOpenGLExtraFunctions* _f;
    const Planes& _planes;
    const int _planeCount;
    QOpenGLShaderProgram _program;
    bool _linked = false;
    GLuint _textures[3] = {};
    int _widths[3] = {cWidth, cWidth / 2, cWidth / 2};
    const int _heights[3] = {cCodedHeight, cCodedHeight / 2, cCodedHeight / 2};
    GLenum _formats[3] = {GL_RED, GL_RED, GL_RED};
    GLuint _vao = 0;
    GLuint _vbo = 0;
};

// One side's frame: from the start of its paint until the rasteriser is done with it
// (glFinish); span adds the paint's own (the uploads and the draw handed to the driver).
template <typename Side>
void frame(GlTarget& gl, Side& side, SideBySide::Clock::duration& span)
{
    const auto start = SideBySide::Clock::now();
    side.paint();
    span += SideBySide::Clock::now() - start;
    gl.context.functions()->glFinish();
}

// Our renderer's frames in turns with the peer's, each side in its window and context, the
// same planes. The figure is ours (Time) beside the peer's ("bare_ms", the median of its
// frames), "vs_bare" the median of ours over that, "paint_us" and "bare_paint_us" each
// side's paint span. What comes before our paint (the hand-off of the picture, the decoder's
// work) and the switch of context are outside both.
void BM_PaintFrame(benchmark::State& state, AVPixelFormat format)
{
    QLoggingCategory::setFilterRules(QStringLiteral("GL Render.debug=false\nGL Render.info=false"));
    GlTarget ourGl;
    GlTarget bareGl;
    if (!bareGl.open() || !ourGl.open()) {
        state.SkipWithError("needs a display with OpenGL");
        return;
    }
    const Planes planes(format);
    OurPaint ours(planes);
    bareGl.context.makeCurrent(&bareGl.window);
    {
        BareUploadDraw bare(bareGl.context.extraFunctions(), planes);
        if (!bare.ready()) {
            state.SkipWithError("the shader does not link");
            return;
        }
        using Duration = SideBySide::Clock::duration;
        Duration painting{};
        Duration barePainting{};
        const auto oursTurn = [&] { frame(ourGl, ours, painting); };
        const auto bareTurn = [&] { frame(bareGl, bare, barePainting); };
        const auto toOurs = [&] {
            ourGl.context.makeCurrent(&ourGl.window);
            ours.handOff();
        };
        const auto toBare = [&] { bareGl.context.makeCurrent(&bareGl.window); };
        for (int i = 0; i < cWarmUp; ++i) {
            toOurs();
            oursTurn();
            toBare();
            bareTurn();
        }
        painting = barePainting = Duration{};
        SideBySide turns(state, SideBySide::Timing::Manual);
        turns.run(state, toOurs, oursTurn, toBare, bareTurn);
        const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.SetItemsProcessed(state.iterations());
        state.counters["paint_us"] = std::chrono::duration<double, std::micro>(painting).count() / frames;
        state.counters["bare_paint_us"] = std::chrono::duration<double, std::micro>(barePainting).count() / frames;
        const std::chrono::duration<double, std::milli> bareMedian = turns.peerMedian();
        state.counters["bare_ms"] = bareMedian.count();
        if (bareMedian.count() > 0)
            state.counters["vs_bare"] = turns.oursMedian() / bareMedian;
        bareGl.context.makeCurrent(&bareGl.window);
    }
    ourGl.context.makeCurrent(&ourGl.window);
}

const bool cRegistered = [] {
    for (auto [name, format] : {std::pair{"yuv420p", AV_PIX_FMT_YUV420P}, std::pair{"nv12", AV_PIX_FMT_NV12}})
        benchmark::RegisterBenchmark(("BM_PaintFrame/" + std::string(name)).c_str(), BM_PaintFrame, format)
            ->UseManualTime()
            ->MinTime(cMinSeconds)
            ->Repetitions(cRepetitions)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
