#pragma once

#include <QByteArray>

namespace Core::Video::GL {

// The GLSL sources of the picture program in one dialect. Every set computes the same
// colour: YUV to RGB, then saturation, contrast and brightness.
class IShaders
{
public:
    virtual ~IShaders() = default;

    virtual QByteArray sVertex() const = 0;
    // Planar 4:2:0: "tex_y", "tex_u", "tex_v".
    virtual QByteArray sFragmentSW() const = 0;
    // NV12: "tex_y" and the interleaved "tex_uv" (U in red, V in green).
    virtual QByteArray sFragmentNV() const = 0;
};

} // namespace Core::Video::GL
