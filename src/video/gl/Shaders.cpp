/*
 * Picks a GLSL dialect from a context's version strings and assembles the picture program's
 * sources in it. chooseShaderVersion yields the dialect, makeShaders pairs it with a profile, and
 * the object it returns calls vertex and fragment each time a source is asked for. Both
 * concatenate a version line, declarations in the profile's spelling and a main body; fragment
 * also inserts the shared colour function. Nothing is cached, and textureOut must keep the same
 * name and type in both stages or the program does not link.
 */
#include "video/gl/Shaders.h"

#include <QRegularExpression>

namespace Core::Video::GL {

namespace {

// Has to open the source, as GLSL lets only comments and white space stand before #version. ESSL
// 1.00 fragment shaders have no default float precision, hence the second line there.
QByteArray versionLine(ShaderVersion version)
{
    switch (version) {
    case ShaderVersion::Glsl330:
        return "#version 330 core\n";
    case ShaderVersion::Essl100:
        return "#version 100\nprecision mediump float;\n";
    case ShaderVersion::Glsl130:
        return "#version 130\n";
    case ShaderVersion::Glsl140:
        return "#version 140\n";
    case ShaderVersion::Glsl150:
        return "#version 150 core\n";
    case ShaderVersion::Glsl120:
        break;
    }
    return "#version 120\n";
}

// OpenGLES counts as not modern: ESSL 1.00 shares the attribute/varying spelling with OpenGL2.
bool modern(ShaderProfile profile)
{
    return profile == ShaderProfile::OpenGL3;
}

// Studio-range offsets are left out on purpose: Y is taken as 0..1, the picture presets
// make up for the lifted blacks.
constexpr char cColour[] = R"(uniform float u_saturation;
uniform float u_brightness;
uniform float u_contrast;

vec3 picture(float y, float u, float v)
{
    vec3 rgb = vec3(y + 1.13983 * v, y - 0.39465 * u - 0.58060 * v, y + 2.03211 * u);
    float l = dot(rgb, vec3(0.3086, 0.6094, 0.0820));
    rgb = u_saturation * rgb + (1.0 - u_saturation) * vec3(l);
    rgb = u_contrast * rgb + (1.0 - u_contrast) / 2.0;
    return rgb + u_brightness;
}
)";

} // namespace

namespace ShaderSource {

QByteArray vertex(ShaderVersion version, ShaderProfile profile)
{
    QByteArray s = versionLine(version);
    // Only this dialect fixes the attribute locations in the source; with the others they must be
    // bound or queried by name.
    if (version == ShaderVersion::Glsl330)
        s += "layout(location = 0) in vec2 vertexIn;\nlayout(location = 1) in vec2 textureIn;\nout vec2 textureOut;\n";
    else if (modern(profile))
        s += "in vec2 vertexIn;\nin vec2 textureIn;\nout vec2 textureOut;\n";
    else
        s += "attribute vec2 vertexIn;\nattribute vec2 textureIn;\nvarying vec2 textureOut;\n";
    s += "\nvoid main()\n{\n    gl_Position = vec4(vertexIn, 0.0, 1.0);\n    textureOut = textureIn;\n}\n";
    return s;
}

QByteArray fragment(ShaderVersion version, ShaderProfile profile, bool nv12)
{
    QByteArray s = versionLine(version);
    const char* sample = modern(profile) ? "texture" : "texture2D";
    s += modern(profile) ? "in vec2 textureOut;\nout vec4 fragColor;\n" : "varying vec2 textureOut;\n";
    s += nv12 ? "uniform sampler2D tex_y;\nuniform sampler2D tex_uv;\n"
              : "uniform sampler2D tex_y;\nuniform sampler2D tex_u;\nuniform sampler2D tex_v;\n";
    // picture() must be defined before the main that calls it.
    s += cColour;
    s += "\nvoid main()\n{\n";
    s += QByteArray("    float y = ") + sample + "(tex_y, textureOut).r;\n";
    if (nv12) {
        // Moves chroma from 0..1 to -0.5..0.5: a stored 0.5 becomes 0, so picture() starts from a
        // grey of r = g = b = y.
        s += QByteArray("    vec2 uv = ") + sample + "(tex_uv, textureOut).rg - vec2(0.5);\n";
        s += "    vec3 rgb = picture(y, uv.x, uv.y);\n";
    } else {
        s += QByteArray("    float u = ") + sample + "(tex_u, textureOut).r - 0.5;\n";
        s += QByteArray("    float v = ") + sample + "(tex_v, textureOut).r - 0.5;\n";
        s += "    vec3 rgb = picture(y, u, v);\n";
    }
    s += modern(profile) ? "    fragColor = vec4(rgb, 1.0);\n}\n" : "    gl_FragColor = vec4(rgb, 1.0);\n}\n";
    return s;
}

} // namespace ShaderSource

ShaderVersion chooseShaderVersion(const QByteArray& glVersion, const QByteArray& glslVersion, bool legacyFree)
{
    // Tested first because an ES string starts with text: the anchored pattern below would find no
    // number and the choice would end at 1.20.
    if (glVersion.startsWith("OpenGL ES"))
        return ShaderVersion::Essl100;
    const QRegularExpressionMatch gl =
        QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)")).match(QString::fromLatin1(glVersion));
    const int major = gl.hasMatch() ? gl.captured(1).toInt() : 0;
    const int minor = gl.hasMatch() ? gl.captured(2).toInt() : 0;
    // Applies whatever legacyFree says: 3.3 and 4.1 stop here, 3.2 goes on.
    if (major > 3 || (major == 3 && minor > 2))
        return ShaderVersion::Glsl330;
    // An unreadable version counts as 0.0 and ends here too, even when legacyFree is set.
    if (!legacyFree || major < 3)
        return ShaderVersion::Glsl120;
    // "1.50", "1.40 NVIDIA via Cg compiler": the highest dialect the context takes.
    const QRegularExpressionMatch glsl =
        QRegularExpression(QStringLiteral("(\\d+)\\.(\\d\\d)")).match(QString::fromLatin1(glslVersion));
    // "1.50" gives 1 * 100 + 50 = 150; a string without a match gives 0 and falls through to 1.30.
    const int number = glsl.hasMatch() ? glsl.captured(1).toInt() * 100 + glsl.captured(2).toInt() : 0;
    if (number >= 150)
        return ShaderVersion::Glsl150;
    if (number >= 140)
        return ShaderVersion::Glsl140;
    return ShaderVersion::Glsl130;
}

// Template arguments must be compile-time constants, so the switch maps the runtime value to an
// instantiation. A new dialect needs a case here and in versionLine, or it silently becomes 1.20.
std::unique_ptr<IShaders> makeShaders(ShaderVersion version)
{
    switch (version) {
    case ShaderVersion::Glsl330:
        return std::make_unique<Shaders<ShaderVersion::Glsl330, ShaderProfile::OpenGL3>>();
    case ShaderVersion::Essl100:
        return std::make_unique<Shaders<ShaderVersion::Essl100, ShaderProfile::OpenGLES>>();
    case ShaderVersion::Glsl130:
        return std::make_unique<Shaders<ShaderVersion::Glsl130, ShaderProfile::OpenGL3>>();
    case ShaderVersion::Glsl140:
        return std::make_unique<Shaders<ShaderVersion::Glsl140, ShaderProfile::OpenGL3>>();
    case ShaderVersion::Glsl150:
        return std::make_unique<Shaders<ShaderVersion::Glsl150, ShaderProfile::OpenGL3>>();
    case ShaderVersion::Glsl120:
        break;
    }
    return std::make_unique<Shaders<ShaderVersion::Glsl120, ShaderProfile::OpenGL2>>();
}

} // namespace Core::Video::GL
