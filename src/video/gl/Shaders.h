#pragma once

#include "video/gl/IShaders.h"

#include <QByteArray>

#include <memory>

namespace Core::Video::GL {

// The GLSL dialect of a set. 0 to 2 are the classic sets; the 1.30 to 1.50 ones serve 3.0
// to 3.2 contexts without the legacy functions (core or forward compatible), which refuse
// "#version 120" and do not know 3.30.
enum class ShaderVersion : int {
    Glsl120 = 0,
    Glsl330 = 1,
    Essl100 = 2,
    Glsl130 = 3,
    Glsl140 = 4,
    Glsl150 = 5,
};

// How the sources spell inputs, outputs and sampling: attribute/varying with gl_FragColor
// (OpenGL2, OpenGLES with a default precision) or in/out with an output of their own.
enum class ShaderProfile : int {
    OpenGL2 = 0,
    OpenGL3 = 1,
    OpenGLES = 2,
};

namespace ShaderSource {

QByteArray vertex(ShaderVersion version, ShaderProfile profile);
QByteArray fragment(ShaderVersion version, ShaderProfile profile, bool nv12);

} // namespace ShaderSource

template <ShaderVersion Version, ShaderProfile Profile>
class Shaders final : public IShaders
{
public:
    QByteArray sVertex() const override { return ShaderSource::vertex(Version, Profile); }
    QByteArray sFragmentSW() const override { return ShaderSource::fragment(Version, Profile, false); }
    QByteArray sFragmentNV() const override { return ShaderSource::fragment(Version, Profile, true); }
};

// The dialect for a context, from its GL_VERSION and GL_SHADING_LANGUAGE_VERSION strings;
// legacyFree: a core or forward-compatible context, which has no "#version 120".
ShaderVersion chooseShaderVersion(const QByteArray& glVersion, const QByteArray& glslVersion, bool legacyFree);
std::unique_ptr<IShaders> makeShaders(ShaderVersion version);

} // namespace Core::Video::GL
