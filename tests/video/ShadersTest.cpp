/*
 * Checks which shader set is chosen for a context and that the generated shader texts build. The
 * choice is tested on plain version strings without any context. Each set is then written to
 * temporary files and linked by an external compiler, and three of the sets are also built by the
 * real driver in a window's context.
 */
#include "GlFixture.h"

#include "video/gl/Shaders.h"

#include <QFile>
#include <QOpenGLShaderProgram>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Core::Video::GL::chooseShaderVersion;
using Core::Video::GL::makeShaders;
using Core::Video::GL::ShaderVersion;

namespace {

TEST(Shaders, TheSetFollowsTheContextsFlavourAndGlslVersion)
{
    struct Case
    {
        const char* version;
        // May carry vendor text after the number, or a prefix before it as on ES, and the choice
        // has to cope with both.
        const char* glsl;
        // Decides between sets when the GLSL version alone does not: 1.50 gives Glsl150 when this
        // is true and Glsl120 when it is false. At 3.30 and above the cases expect Glsl330 either
        // way.
        bool legacyFree;
        ShaderVersion want;
    };
    for (const Case& c : {
             Case{"OpenGL ES 3.2 Mesa 22.3.6", "OpenGL ES GLSL ES 3.20", false, ShaderVersion::Essl100},
             Case{"OpenGL ES 2.0 Mesa", "OpenGL ES GLSL ES 1.0.16", false, ShaderVersion::Essl100},
             Case{"4.5 (Core Profile) Mesa 22.3.6", "4.50", true, ShaderVersion::Glsl330},
             Case{"4.5 (Compatibility Profile) Mesa 22.3.6", "4.50", false, ShaderVersion::Glsl330},
             Case{"3.3.0 NVIDIA 390.157", "3.30 NVIDIA via Cg compiler", true, ShaderVersion::Glsl330},
             // A 3.2 core context knows GLSL 1.50 but no "#version 120".
             Case{"3.2 (Core Profile) Mesa 10.0", "1.50", true, ShaderVersion::Glsl150},
             Case{"3.1 Mesa 9.0", "1.40", true, ShaderVersion::Glsl140},
             Case{"3.0 Mesa 9.0", "1.30", true, ShaderVersion::Glsl130},
             Case{"3.2.0 NVIDIA 340", "1.50 NVIDIA via Cg compiler", false, ShaderVersion::Glsl120},
             Case{"2.1 Mesa 22.3.6", "1.20", false, ShaderVersion::Glsl120},
         }) {
        EXPECT_EQ(chooseShaderVersion(c.version, c.glsl, c.legacyFree), c.want) << c.version;
    }
}

struct Set
{
    // Becomes part of the file names, so it must differ between sets.
    const char* name;
    ShaderVersion version;
};

// Kept by hand: a new ShaderVersion is compiled offline only once it has an entry here.
const Set cSets[] = {{"120", ShaderVersion::Glsl120}, {"es100", ShaderVersion::Essl100},
                     {"130", ShaderVersion::Glsl130}, {"140", ShaderVersion::Glsl140},
                     {"150", ShaderVersion::Glsl150}, {"330", ShaderVersion::Glsl330}};

// Every set, vertex and both fragment shaders, compiled and linked by the reference
// compiler, whatever this machine's driver takes.
TEST(Shaders, EverySetCompilesAndLinksOffline)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Set& set : cSets) {
        const auto shaders = makeShaders(set.version);
        // The file is closed when the lambda returns, which flushes the text to disk before the
        // compiler opens it.
        const auto write = [&](const QString& name, const QByteArray& text) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
            return file.fileName();
        };
        // The compiler tells the shader stage from the suffix, .vert or .frag.
        const QString vertex = write(QStringLiteral("%1.vert").arg(QLatin1String(set.name)), shaders->sVertex());
        for (const auto& [kind, text] :
             {std::pair{"sw", shaders->sFragmentSW()}, std::pair{"nv", shaders->sFragmentNV()}}) {
            const QString fragment =
                write(QStringLiteral("%1_%2.frag").arg(QLatin1String(set.name), QLatin1String(kind)), text);
            QProcess glslang;
            glslang.setProcessChannelMode(QProcess::MergedChannels);
            // The -l option links the two stages together, so mismatched inputs and outputs
            // between them fail too, not just syntax errors.
            glslang.start(QStringLiteral(VTRL_GLSLANG), {QStringLiteral("-l"), vertex, fragment});
            // Also false when the compiler could not be started.
            ASSERT_TRUE(glslang.waitForFinished(30000));
            EXPECT_EQ(glslang.exitCode(), 0) << set.name << " " << kind << "\n" << glslang.readAll().toStdString();
        }
    }
}

// The sets the run's context (core, 4.5) takes, built by the driver itself.
TEST(Shaders, CoreSetsBuildInTheRunsContext)
{
    GlTest::GlWindow window(QSize(64, 64));
    ASSERT_TRUE(window.ok());
    // The sets below are meant for a core context, so another profile would make the results say
    // little.
    ASSERT_EQ(window.context.format().profile(), QSurfaceFormat::CoreProfile);
    for (ShaderVersion version : {ShaderVersion::Glsl330, ShaderVersion::Glsl150, ShaderVersion::Glsl140}) {
        const auto shaders = makeShaders(version);
        for (const QByteArray& fragment : {shaders->sFragmentSW(), shaders->sFragmentNV()}) {
            QOpenGLShaderProgram program;
            ASSERT_TRUE(program.addShaderFromSourceCode(QOpenGLShader::Vertex, shaders->sVertex()))
                << program.log().toStdString();
            ASSERT_TRUE(program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment))
                << program.log().toStdString();
            // Attribute locations take effect only at link time, so both are bound before the call
            // to link.
            program.bindAttributeLocation("vertexIn", 0);
            program.bindAttributeLocation("textureIn", 1);
            EXPECT_TRUE(program.link()) << program.log().toStdString();
            // The location is -1 for a name the linked program does not use, so this shows that
            // both fragment shaders really use these uniforms.
            EXPECT_GE(program.uniformLocation("tex_y"), 0);
            EXPECT_GE(program.uniformLocation("u_saturation"), 0);
        }
    }
}

} // namespace
