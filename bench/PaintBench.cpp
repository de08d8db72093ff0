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

// Both sides' figure: the wall time of a frame from the start of its paint until the
// rasteriser is done with it (glFinish), after the same warm-up; paint_us is the paint's
// own span (the uploads and the draw handed to the driver). What comes before the paint
// (our side's hand-off of the picture, the decoder's work) is outside both.
template <typename Prepare, typename Paint>
void timeFrames(benchmark::State& state, QOpenGLFunctions* f, Prepare prepare, Paint paint)
{
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < cWarmUp; ++i) {
        prepare();
        paint();
        f->glFinish();
    }
    Clock::duration painting{};
    for (auto _ : state) {
        prepare();
        const auto start = Clock::now();
        paint();
        const auto painted = Clock::now();
        f->glFinish();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        painting += painted - start;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["paint_us"] = benchmark::Counter(std::chrono::duration<double, std::micro>(painting).count() /
                                                    static_cast<double>(state.iterations()));
}

// Our renderer's paint of a picture handed over as the decode thread does.
void BM_PaintFrame(benchmark::State& state, AVPixelFormat format)
{
    QLoggingCategory::setFilterRules(QStringLiteral("GL Render.debug=false\nGL Render.info=false"));
    GlTarget gl;
    if (!gl.open()) {
        state.SkipWithError("needs a display with OpenGL");
        return;
    }
    Planes planes(format);
    Core::Video::FBOContext context;
    Core::Video::GLRender render;
    render.setRenderContext(&context);
    Core::Video::YUVPtr buffers[2];
    for (Core::Video::YUVPtr& b : buffers)
        b.init(cWidth, cCodedHeight, format);
    context.setPictureFormat(format);
    context.setTextures(&buffers[0], &buffers[1]);
    context.setViewportSize(QSize(cWidth, cHeight));
    int side = 0;
    // One picture handed over as the decoder does it.
    const auto handOff = [&] {
        context.lockWorking();
        buffers[side].assign(planes.data, planes.lines, cCodedHeight, 0);
        buffers[side].frameWidth = cWidth;
        buffers[side].frameHeight = cHeight;
        context.incEncoded();
        context.lockLatency();
        if (side)
            context.switchTextureToRight();
        else
            context.switchTextureToLeft();
        context.unlockLatency();
        context.unlockWorking();
        side ^= 1;
    };
    // The program, the textures and the driver's own first-use work are made by the warm-up.
    timeFrames(state, gl.context.functions(), handOff, [&] { render.paint(); });
    render.deinit();
}

// The peer: the same planes into textures of the same layout with glTexSubImage2D and one draw
// with the same shader, nothing else, in the same context.
void BM_BareUploadDraw(benchmark::State& state, AVPixelFormat format)
{
    GlTarget gl;
    if (!gl.open()) {
        state.SkipWithError("needs a display with OpenGL");
        return;
    }
    QOpenGLExtraFunctions* f = gl.context.extraFunctions();
    Planes planes(format);
    const bool nv12 = format == AV_PIX_FMT_NV12;
    const auto shaders = Core::Video::GL::makeShaders(Core::Video::GL::ShaderVersion::Glsl330);
    QOpenGLShaderProgram program;
    program.addShaderFromSourceCode(QOpenGLShader::Vertex, shaders->sVertex());
    program.addShaderFromSourceCode(QOpenGLShader::Fragment, nv12 ? shaders->sFragmentNV() : shaders->sFragmentSW());
    program.bindAttributeLocation("vertexIn", 0);
    program.bindAttributeLocation("textureIn", 1);
    if (!program.link()) {
        state.SkipWithError("the shader does not link");
        return;
    }
    program.bind();
    program.setUniformValue("u_saturation", 1.0f);
    program.setUniformValue("u_brightness", 0.0f);
    program.setUniformValue("u_contrast", 1.0f);
    const char* samplers[3] = {"tex_y", nv12 ? "tex_uv" : "tex_u", "tex_v"};
    const int planeCount = nv12 ? 2 : 3;
    GLuint textures[3] = {};
    f->glGenTextures(planeCount, textures);
    const int widths[3] = {cWidth, nv12 ? cWidth / 2 : cWidth / 2, cWidth / 2};
    const int heights[3] = {cCodedHeight, cCodedHeight / 2, cCodedHeight / 2};
    const GLenum formats[3] = {GL_RED, nv12 ? GLenum(GL_RG) : GLenum(GL_RED), GL_RED};
    for (int i = 0; i < planeCount; ++i) {
        f->glActiveTexture(GL_TEXTURE0 + i);
        f->glBindTexture(GL_TEXTURE_2D, textures[i]);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        f->glTexStorage2D(GL_TEXTURE_2D, 1, formats[i] == GL_RG ? GL_RG8 : GL_R8, widths[i], heights[i]);
        program.setUniformValue(samplers[i], i);
    }
    const float sy = static_cast<float>(cHeight) / cCodedHeight - 0.5f / cCodedHeight;
    const float vertices[16] = {-1, 1, -1, -1, 1, -1, 1, 1, 0, 0, 0, sy, 1, sy, 1, 0};
    GLuint vao = 0, vbo = 0;
    f->glGenVertexArrays(1, &vao);
    f->glBindVertexArray(vao);
    f->glGenBuffers(1, &vbo);
    f->glBindBuffer(GL_ARRAY_BUFFER, vbo);
    f->glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    f->glEnableVertexAttribArray(0);
    f->glEnableVertexAttribArray(1);
    f->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    f->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(8 * sizeof(float)));
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    f->glViewport(0, 0, cWidth, cHeight);

    timeFrames(
        state, f, [] {},
        [&] {
            for (int i = 0; i < planeCount; ++i) {
                f->glActiveTexture(GL_TEXTURE0 + i);
                f->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, widths[i], heights[i], formats[i], GL_UNSIGNED_BYTE,
                                   planes.data[i]);
            }
            f->glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        });
    f->glDeleteBuffers(1, &vbo);
    f->glDeleteVertexArrays(1, &vao);
    f->glDeleteTextures(planeCount, textures);
    f->glActiveTexture(GL_TEXTURE0);
    program.release();
}

const bool cRegistered = [] {
    for (auto [name, format] : {std::pair{"yuv420p", AV_PIX_FMT_YUV420P}, std::pair{"nv12", AV_PIX_FMT_NV12}})
        for (auto [side, run] :
             {std::pair{"BM_PaintFrame/", &BM_PaintFrame}, std::pair{"BM_BareUploadDraw/", &BM_BareUploadDraw}})
            benchmark::RegisterBenchmark((side + std::string(name)).c_str(), run, format)
                ->UseManualTime()
                ->MinTime(cMinSeconds)
                ->Repetitions(cRepetitions)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
