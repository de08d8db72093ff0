#pragma once

#include "video/FBOContext.h"
#include "video/YUVData.h"
#include "video/gl/Shaders.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointF>

#include <memory>

class QOpenGLBuffer;
class QOpenGLContext;
class QOpenGLFunctions;
class QRect;
class QOpenGLShaderProgram;
class QOpenGLTexture;
class QOpenGLVertexArrayObject;

Q_DECLARE_LOGGING_CATEGORY(glRender)

namespace Core::Video {

class YUVPtr;

// Draws the hand-off's current picture into the current OpenGL context: the planes are
// uploaded as they are (padding included) and a fragment shader turns YUV into RGB with
// the picture settings. Runs on the thread that renders, with the window's context current.
class GLRender : public QObject
{
    Q_OBJECT
public:
    explicit GLRender(QObject* parent = nullptr);
    ~GLRender() override;

    void setRenderContext(FBOContext* context) { _context = context; }
    // Builds the program, the vertex state and the textures for the context's pixel format.
    // False without a format, for a format it cannot draw, and when a shader does not
    // compile or the program does not link (logged).
    bool init();
    // One frame: serves stop and pause requests, rebuilds after a format change, uploads and
    // draws the working picture.
    void paint();
    // Drops every GL object; with no context current only the wrappers go.
    void deinit();
    // Right after a swap: has the driver take up the window's next back buffer now, so the
    // next picture's first draw finds it ready. Draws nothing; the scissor state is kept.
    void prepareTarget();

    // The texture-coordinate extent of the last picture drawn.
    QPointF texScale() const { return {_texScale[0], _texScale[1]}; }
    GL::ShaderVersion shaderVersion() const { return _shaderVersion; }
    // Builds from these sources instead of the set the context calls for.
    void setShaders(std::unique_ptr<GL::IShaders> shaders) { _givenShaders = std::move(shaders); }

private:
    void _describeContext(QOpenGLContext* gl);
    bool _buildProgram(const GL::IShaders& shaders, bool nv12);
    void _setVertexState();
    void _allocateTextures(const YUVPtr& p);
    void _clearAroundViewport(QOpenGLFunctions* f, const QRect& viewport);
    void _bindTextures(QOpenGLFunctions* f, const YUVPtr& p, bool upload);
    void _draw(const YUVPtr& p);
    bool _supported(AVPixelFormat format);

    FBOContext* _context = nullptr;
    YUVData _textureGeometry;
    QOpenGLShaderProgram* _program = nullptr;
    QOpenGLVertexArrayObject* _vao = nullptr;
    QOpenGLBuffer* _vbo = nullptr;
    QOpenGLTexture* _texY = nullptr;
    QOpenGLTexture* _texU = nullptr;
    QOpenGLTexture* _texV = nullptr;
    int _locSaturation = -1;
    int _locBrightness = -1;
    int _locContrast = -1;
    float _texScale[2] = {1.0f, 1.0f};
    // The texture coordinates the vertex buffer holds.
    float _writtenScale[2] = {0.0f, 0.0f};
    bool _texCoordsWritten = false;
    // The textures hold the working picture: a repaint that takes no new picture (the scene
    // changed around it) draws them again without uploading the planes once more.
    bool _texturesHoldPicture = false;
    GL::ShaderVersion _shaderVersion = GL::ShaderVersion::Glsl120;
    std::unique_ptr<GL::IShaders> _givenShaders;
    // The format the program was built for, and the one whose build failed: that failure is
    // not retried every frame, only after a format change or a teardown.
    AVPixelFormat _programFormat = AV_PIX_FMT_NONE;
    AVPixelFormat _failedFormat = AV_PIX_FMT_NONE;
    AVPixelFormat _reportedFormat = AV_PIX_FMT_NONE;
    FBOContext::Refusal _lastRefusal = FBOContext::Refusal::None;
};

} // namespace Core::Video
