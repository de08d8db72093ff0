#include "GlFixture.h"

#include "base/PresetKind.h"
#include "common/LogCapture.h"
#include "video/FBOContext.h"
#include "video/gl/GLRender.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

using Core::Video::FBOContext;
using Core::Video::GLRender;
using Core::Video::PresetKind;
using GlTest::expectedColour;
using GlTest::Feeder;
using GlTest::GlWindow;
using GlTest::near;
using GlTest::SyntheticPicture;
using GlTest::Yuv;
using TestEnv::LogCapture;

namespace {

class GLRenderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) << "the video tests need a display";
        ASSERT_TRUE(window.ok()) << "no OpenGL context";
        render.setRenderContext(&context);
        context.setViewportSize(window.pixels());
        QObject::connect(&context, &FBOContext::streamStarted, [this] { ++started; });
    }

    // Paints one frame over a magenta background and reads it back.
    QImage paint()
    {
        window.gl()->glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        window.gl()->glClear(GL_COLOR_BUFFER_BIT);
        render.paint();
        return window.read();
    }

    // Every block's centre shows the colour of its Y/U/V triple.
    void expectBlocks(const QImage& image, const SyntheticPicture& p, GlTest::Picture settings)
    {
        for (int row = 0; row < p.rows(); ++row)
            for (int column = 0; column < p.columns(); ++column) {
                const int x = column * SyntheticPicture::cBlock + SyntheticPicture::cBlock / 2;
                const int y = row * SyntheticPicture::cBlock + SyntheticPicture::cBlock / 2;
                EXPECT_TRUE(
                    near(image.pixelColor(x, y), expectedColour(SyntheticPicture::block(column, row), settings)))
                    << "block " << column << "," << row;
            }
    }

    GlWindow window{QSize(256, 128)};
    FBOContext context;
    GLRender render;
    Feeder feeder{context};
    int started = 0;
};

struct PixelCase
{
    const char* name;
    AVPixelFormat format;
    GlTest::Picture settings;
};

void PrintTo(const PixelCase& c, std::ostream* os)
{
    *os << c.name;
}

PixelCase preset(const char* name, AVPixelFormat format, PresetKind kind)
{
    const auto& v = Core::Video::cBrightnessPresets.at(kind);
    return {name, format, {v.saturation, v.brightness, v.contrast}};
}

class GLRenderPixels : public GLRenderTest, public testing::WithParamInterface<PixelCase>
{};

// The picture fills the window one to one: each block's centre is its colour exactly.
TEST_P(GLRenderPixels, EveryBlockShowsTheColourOfTheFormulas)
{
    const PixelCase& c = GetParam();
    SyntheticPicture picture(256, 128, 256, 128, c.format);
    context.setPictureSettings(c.settings.saturation, c.settings.brightness, c.settings.contrast);
    ASSERT_TRUE(feeder.hand(picture, 1));
    const QImage image = paint();
    image.save(GlTest::screenshotPath(QStringLiteral("render_%1").arg(QLatin1String(c.name))));
    expectBlocks(image, picture, c.settings);
    EXPECT_EQ(render.shaderVersion(), Core::Video::GL::ShaderVersion::Glsl330) << "the run's context is 4.5 core";
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(context.hasPainted(false));
}

INSTANTIATE_TEST_SUITE_P(FormatsAndPictures, GLRenderPixels,
                         testing::Values(preset("yuv420p_neutral", AV_PIX_FMT_YUV420P, PresetKind::Custom),
                                         preset("yuv420p_default", AV_PIX_FMT_YUV420P, PresetKind::Default),
                                         preset("yuv420p_bright", AV_PIX_FMT_YUV420P, PresetKind::Bright),
                                         preset("nv12_neutral", AV_PIX_FMT_NV12, PresetKind::Custom),
                                         preset("nv12_default", AV_PIX_FMT_NV12, PresetKind::Default),
                                         preset("nv12_bright", AV_PIX_FMT_NV12, PresetKind::Bright),
                                         // Saturation 0 is the grey L; contrast 0 is mid-grey plus the brightness.
                                         PixelCase{"yuv420p_grey", AV_PIX_FMT_YUV420P, {0.0f, 0.0f, 1.0f}},
                                         PixelCase{"nv12_flat", AV_PIX_FMT_NV12, {1.0f, 0.1f, 0.0f}}),
                         [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

struct PaddingCase
{
    int width, height, lineSize, codedHeight;
    bool rightLine, bottomLine;
};

// Padding right of and below the picture is never sampled, and the flags say it is there.
TEST_F(GLRenderTest, PaddingStaysOffThePicture)
{
    for (const PaddingCase& c :
         {PaddingCase{1920, 1080, 2048, 1088, true, true}, PaddingCase{1920, 1080, 1920, 1080, false, false}}) {
        SCOPED_TRACE(c.lineSize);
        SyntheticPicture picture(c.width, c.height, c.lineSize, c.codedHeight, AV_PIX_FMT_YUV420P);
        feeder.attach(picture);
        ASSERT_TRUE(feeder.hand(picture, 1));
        const QImage image = paint();
        image.save(GlTest::screenshotPath(QStringLiteral("render_padding_%1").arg(c.lineSize)));
        EXPECT_EQ(context.needRightBlackLine(), c.rightLine);
        EXPECT_EQ(context.needBottomBlackLine(), c.bottomLine);
        const float sx = c.rightLine ? 1920.0f / 2048.0f - 0.5f / 2048.0f : 1.0f;
        const float sy = c.bottomLine ? 1080.0f / 1088.0f - 0.5f / 1088.0f : 1.0f;
        EXPECT_FLOAT_EQ(static_cast<float>(render.texScale().x()), sx);
        EXPECT_FLOAT_EQ(static_cast<float>(render.texScale().y()), sy);
        // The window shows the picture shrunk: its last column and row show the last blocks.
        const int block = SyntheticPicture::cBlock;
        const QColor lastColumn = expectedColour(SyntheticPicture::block((c.width - 1) / block, 0), {});
        const QColor lastRow = expectedColour(SyntheticPicture::block(0, (c.height - 1) / block), {});
        EXPECT_TRUE(near(image.pixelColor(255, 1), lastColumn, 3));
        EXPECT_TRUE(near(image.pixelColor(1, 127), lastRow, 3));
    }
}

// A change to NV12 rebuilds the program for two planes; a pause drops both buffers without
// drawing; a stop tears everything down and a new start works from the beginning.
TEST_F(GLRenderTest, FormatChangePauseAndStop)
{
    SyntheticPicture planar(256, 128, 256, 128, AV_PIX_FMT_YUV420P);
    SyntheticPicture nv12(256, 128, 256, 128, AV_PIX_FMT_NV12);
    ASSERT_TRUE(feeder.hand(planar, 1));
    expectBlocks(paint(), planar, {});
    feeder.attach(nv12);
    ASSERT_TRUE(context.formatChanged());
    ASSERT_TRUE(feeder.hand(nv12, 2));
    expectBlocks(paint(), nv12, {});
    EXPECT_FALSE(context.formatChanged());

    context.pause();
    const QImage paused = paint();
    EXPECT_TRUE(near(paused.pixelColor(100, 60), QColor(255, 0, 255), 0)) << "nothing drawn";
    EXPECT_FALSE(context.initialized());
    ASSERT_TRUE(feeder.hand(nv12, 3)); // attaches again
    expectBlocks(paint(), nv12, {});

    EXPECT_EQ(started, 1);
    context.stop();
    paint();
    EXPECT_FALSE(context.initialized());
    EXPECT_TRUE(context.pixFormatEmpty());
    context.setViewportSize(window.pixels());
    ASSERT_TRUE(feeder.hand(planar, 4));
    expectBlocks(paint(), planar, {});
    EXPECT_EQ(started, 2) << "a new start after the stop";
}

// A repaint that takes no new picture (the scene changed around it) draws the one it has
// again; the next picture replaces it. Only what the viewport leaves uncovered is cleared.
TEST_F(GLRenderTest, RepaintKeepsThePictureAndClearsOnlyAroundTheViewport)
{
    SyntheticPicture first(256, 128, 256, 128, AV_PIX_FMT_YUV420P);
    SyntheticPicture grey(256, 128, 256, 128, AV_PIX_FMT_YUV420P);
    std::fill_n(grey.planes[0], 256 * 128, std::uint8_t{128});
    ASSERT_TRUE(feeder.hand(first, 1));
    expectBlocks(paint(), first, {});
    expectBlocks(paint(), first, {});
    ASSERT_TRUE(feeder.hand(grey, 2));
    const QImage next = paint();
    for (int column = 0; column < grey.columns(); ++column) {
        const Yuv b = SyntheticPicture::block(column, 1);
        EXPECT_TRUE(near(next.pixelColor(column * 32 + 16, 48), expectedColour({128, b.u, b.v}, {})))
            << "block " << column;
    }

    context.setViewportPos(QPoint(64, 0));
    context.setViewportSize(QSize(128, 128));
    const QImage framed = paint();
    for (const QPoint outside : {QPoint(10, 60), QPoint(250, 60)})
        EXPECT_TRUE(near(framed.pixelColor(outside), Qt::black, 0)) << outside.x();
    const Yuv b = SyntheticPicture::block(0, 1);
    EXPECT_TRUE(near(framed.pixelColor(64 + 8, 48), expectedColour({128, b.u, b.v}, {})));
}

// The upload reads the planes packed whatever unpack state the scene graph left behind, and
// leaves that state as it found it for the scene graph's own uploads.
TEST_F(GLRenderTest, TheUploadKeepsTheScenesUnpackState)
{
    const GLenum names[] = {GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS};
    // A row length under the picture's width reads no further than its planes.
    const GLint scenes[] = {8, 64, 3, 5};
    int frame = 0;
    for (AVPixelFormat format : {AV_PIX_FMT_YUV420P, AV_PIX_FMT_NV12}) {
        SCOPED_TRACE(format);
        SyntheticPicture picture(256, 128, 256, 128, format);
        feeder.attach(picture);
        ASSERT_TRUE(feeder.hand(picture, ++frame));
        for (int i = 0; i < 4; ++i)
            window.gl()->glPixelStorei(names[i], scenes[i]);
        expectBlocks(paint(), picture, {});
        for (int i = 0; i < 4; ++i) {
            GLint value = -1;
            window.gl()->glGetIntegerv(names[i], &value);
            EXPECT_EQ(value, scenes[i]) << "unpack setting " << i;
            window.gl()->glPixelStorei(names[i], i == 0 ? 4 : 0);
        }
    }
}

// One paint stamps its start and end, counts the picture off and marks it painted; a
// repaint of the same picture counts and stamps nothing.
TEST_F(GLRenderTest, PaintStampsAndCountsThePicture)
{
    SyntheticPicture picture(256, 128, 256, 128, AV_PIX_FMT_YUV420P);
    std::int64_t now = 1000;
    context.setClock([&] { return ++now; });
    Core::Video::frameTimestamp ts;
    ASSERT_TRUE(feeder.hand(picture, 7, &ts));
    EXPECT_EQ(context.getDiffEncoded(), 1);
    EXPECT_FALSE(context.hasPainted(false));
    paint();
    EXPECT_EQ(ts.points[3], 1001);
    EXPECT_EQ(ts.points[4], 1002);
    EXPECT_EQ(context.getDiffEncoded(), 0);
    EXPECT_TRUE(context.hasPainted(false));
    paint();
    EXPECT_EQ(context.getDiffEncoded(), 0);
    EXPECT_EQ(ts.points[3], 1001);
    EXPECT_EQ(ts.points[4], 1002);
}

// Sources that do not build, one way or another.
class BrokenShaders : public Core::Video::GL::IShaders
{
public:
    explicit BrokenShaders(bool compiles)
        : _compiles(compiles)
    {
    }
    QByteArray sVertex() const override { return _good->sVertex(); }
    QByteArray sFragmentSW() const override
    {
        // Either a typing error, or a function declared and called but defined nowhere.
        QByteArray text = _good->sFragmentSW();
        if (!_compiles)
            return text.replace("vec3 rgb", "vec3 rgb rgb");
        return text.replace("vec3 picture(", "vec3 missing(vec3 c);\nvec3 picture(")
            .replace("return rgb + u_brightness;", "return missing(rgb) + u_brightness;");
    }
    QByteArray sFragmentNV() const override { return sFragmentSW(); }

private:
    bool _compiles;
    std::unique_ptr<Core::Video::GL::IShaders> _good =
        Core::Video::GL::makeShaders(Core::Video::GL::ShaderVersion::Glsl330);
};

// Shaders that do not build leave no program: said once, no picture, no start reported,
// and the decoder is never told the picture was shown.
TEST_F(GLRenderTest, AShaderThatDoesNotBuildIsAFailureNotABlackPicture)
{
    for (bool compiles : {false, true}) {
        SCOPED_TRACE(compiles ? "link" : "compile");
        LogCapture log({"GL Render"}, {QtWarningMsg});
        FBOContext context;
        GLRender render;
        render.setRenderContext(&context);
        render.setShaders(std::make_unique<BrokenShaders>(compiles));
        context.setViewportSize(window.pixels());
        QObject::connect(&context, &FBOContext::streamStarted, [this] { ++started; });
        Feeder feeder(context);
        SyntheticPicture picture(256, 128, 256, 128, AV_PIX_FMT_YUV420P);
        ASSERT_TRUE(feeder.hand(picture, 1));
        for (int i = 0; i < 3; ++i) {
            window.gl()->glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
            window.gl()->glClear(GL_COLOR_BUFFER_BIT);
            render.paint();
            EXPECT_TRUE(near(window.read().pixelColor(100, 60), QColor(255, 0, 255), 0));
        }
        const auto failures = [&] {
            return log.count(QStringLiteral("do not compile")) + log.count(QStringLiteral("does not link"));
        };
        EXPECT_EQ(failures(), 1) << "tried once, not at every frame";
        EXPECT_EQ(started, 0);
        EXPECT_FALSE(context.hasPainted(false)) << "the picture was never shown";
        EXPECT_FALSE(render.init());
        EXPECT_EQ(failures(), 2);
    }
}

// A format that should have been converted is said once, and nothing is drawn.
TEST_F(GLRenderTest, AnUnconvertedFormatIsReportedOnce)
{
    LogCapture log({"GL Render"}, {QtWarningMsg});
    SyntheticPicture picture(256, 128, 256, 128, AV_PIX_FMT_YUV420P);
    ASSERT_TRUE(feeder.hand(picture, 1));
    context.setPictureFormat(AV_PIX_FMT_YUV444P);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(near(paint().pixelColor(100, 60), QColor(255, 0, 255), 0));
    EXPECT_EQ(log.count(QStringLiteral("Cannot draw pictures of pixel format")), 1);
    EXPECT_EQ(started, 0);
}

} // namespace
