#include "video/gl/GLRender.h"

#include "video/FBOContext.h"
#include "video/YUVPtr.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QRegion>
#include <QSurfaceFormat>
#include <QWindow>

#include <algorithm>
#include <iterator>

Q_LOGGING_CATEGORY(glRender, "GL Render")

namespace Core::Video {

namespace {

// A triangle fan over the whole viewport; the texture coordinates follow at this offset.
constexpr float cPositions[8] = {-1.0f, 1.0f, -1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f};
constexpr int cTexCoordOffset = 8 * sizeof(float);
constexpr int cVertexBytes = 16 * sizeof(float);

// A core or forward-compatible context, or a 3.1 one without the compatibility extension:
// no "#version 120" there.
bool legacyFree(QOpenGLContext* gl)
{
    const QSurfaceFormat format = gl->format();
    if (gl->isOpenGLES() || format.majorVersion() < 3)
        return false;
    if (format.profile() == QSurfaceFormat::CoreProfile || !format.testOption(QSurfaceFormat::DeprecatedFunctions))
        return true;
    return format.majorVersion() == 3 && format.minorVersion() == 1 && !gl->hasExtension("GL_ARB_compatibility");
}

QByteArray glString(QOpenGLFunctions* f, GLenum name)
{
    const GLubyte* s = f->glGetString(name);
    return s ? QByteArray(reinterpret_cast<const char*>(s)) : QByteArray();
}

void allocate(QOpenGLTexture& texture, int width, int height, QOpenGLTexture::TextureFormat format,
              QOpenGLTexture::PixelFormat pixels)
{
    // Storage may be immutable: a new size is a new texture.
    texture.destroy();
    texture.setFormat(format);
    texture.setSize(width, height);
    texture.setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    texture.setWrapMode(QOpenGLTexture::ClampToEdge);
    texture.allocateStorage(pixels, QOpenGLTexture::UInt8);
}

// The size in device pixels of what the context draws into; empty when it cannot be told.
QSize targetPixels(const QOpenGLContext* gl)
{
    QSurface* surface = gl->surface();
    if (!surface)
        return {};
    if (surface->surfaceClass() == QSurface::Window) {
        const auto* window = static_cast<QWindow*>(surface);
        return (QSizeF(window->size()) * window->devicePixelRatio()).toSize();
    }
    return surface->size();
}

bool sameGeometry(const YUVData& a, const YUVPtr& b)
{
    return a.yLineSize == b.yLineSize && a.uLineSize == b.uLineSize && a.vLineSize == b.vLineSize &&
           a.codedHeight == b.codedHeight && a.frameHeight == b.frameHeight && a.pixFormat == b.pixFormat;
}

} // namespace

GLRender::GLRender(QObject* parent)
    : QObject(parent)
{
}

GLRender::~GLRender()
{
    deinit();
}

bool GLRender::_supported(AVPixelFormat format)
{
    if (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_NV12)
        return true;
    // The decoder converts every other layout; one that gets here anyway is drawn as nothing.
    if (format != _reportedFormat) {
        _reportedFormat = format;
        qCWarning(glRender) << "Cannot draw pictures of pixel format" << format << "- only 0 and 23 are drawn";
    }
    return false;
}

void GLRender::_describeContext(QOpenGLContext* gl)
{
    QOpenGLFunctions* f = gl->functions();
    const QByteArray version = glString(f, GL_VERSION);
    _shaderVersion = GL::chooseShaderVersion(version, glString(f, GL_SHADING_LANGUAGE_VERSION), legacyFree(gl));
    if (gl->isOpenGLES())
        qCDebug(glRender) << "Using OpenGL ES:" << version;
    else
        qCDebug(glRender) << "Using OpenGL, got version: " << gl->format().majorVersion()
                          << gl->format().minorVersion();
    qCDebug(glRender) << "Initialize with pixel format:" << _context->pixelFormat();
    qCInfo(glRender) << "Using OpenGL:" << glString(f, GL_VENDOR) << glString(f, GL_RENDERER) << version;
    QList<QByteArray> extensions = gl->extensions().values();
    std::sort(extensions.begin(), extensions.end());
    qCDebug(glRender) << "Extensions:" << extensions.join(' ');
}

bool GLRender::_buildProgram(const GL::IShaders& shaders, bool nv12)
{
    _program = new QOpenGLShaderProgram;
    // Cacheable sources are compiled when linking: a bad one shows up there.
    if (!_program->addCacheableShaderFromSourceCode(QOpenGLShader::Vertex, shaders.sVertex()) ||
        !_program->addCacheableShaderFromSourceCode(QOpenGLShader::Fragment,
                                                    nv12 ? shaders.sFragmentNV() : shaders.sFragmentSW())) {
        qCWarning(glRender) << "The video shaders do not compile:" << _program->log();
        return false;
    }
    _program->bindAttributeLocation("vertexIn", 0);
    _program->bindAttributeLocation("textureIn", 1);
    if (!_program->link() || !_program->bind()) {
        qCWarning(glRender) << "The video shader program does not link:" << _program->log();
        return false;
    }
    _locSaturation = _program->uniformLocation("u_saturation");
    _locBrightness = _program->uniformLocation("u_brightness");
    _locContrast = _program->uniformLocation("u_contrast");
    // The planes' texture units never change: the samplers are told once.
    _program->setUniformValue(_program->uniformLocation("tex_y"), 0);
    _program->setUniformValue(_program->uniformLocation(nv12 ? "tex_uv" : "tex_u"), 1);
    if (!nv12)
        _program->setUniformValue(_program->uniformLocation("tex_v"), 2);
    return true;
}

void GLRender::_setVertexState()
{
    _program->enableAttributeArray(0);
    _program->enableAttributeArray(1);
    _program->setAttributeBuffer(0, GL_FLOAT, 0, 2);
    _program->setAttributeBuffer(1, GL_FLOAT, cTexCoordOffset, 2);
}

bool GLRender::init()
{
    if (!_context)
        return false;
    const AVPixelFormat format = _context->pixelFormat();
    if (format == AV_PIX_FMT_NONE || !_supported(format))
        return false;
    QOpenGLContext* gl = QOpenGLContext::currentContext();
    if (!gl) {
        qCWarning(glRender) << "No OpenGL context is current";
        return false;
    }
    _describeContext(gl);
    if (_program)
        deinit();
    const bool nv12 = format == AV_PIX_FMT_NV12;
    const std::unique_ptr<GL::IShaders> chosen = _givenShaders ? nullptr : GL::makeShaders(_shaderVersion);
    if (!_buildProgram(_givenShaders ? *_givenShaders : *chosen, nv12)) {
        deinit();
        _failedFormat = format;
        return false;
    }
    _failedFormat = AV_PIX_FMT_NONE;
    _programFormat = format;

    // Without vertex arrays (a bare 2.x context) the attributes are set at every draw.
    _vao = new QOpenGLVertexArrayObject;
    if (_vao->create())
        _vao->bind();
    _vbo = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    _vbo->create();
    _vbo->setUsagePattern(QOpenGLBuffer::DynamicDraw);
    _vbo->bind();
    _vbo->allocate(cVertexBytes);
    _vbo->write(0, cPositions, sizeof(cPositions));
    _texCoordsWritten = false;
    if (_vao->isCreated())
        _setVertexState();

    _texY = new QOpenGLTexture(QOpenGLTexture::Target2D);
    _texU = new QOpenGLTexture(QOpenGLTexture::Target2D);
    if (!nv12)
        _texV = new QOpenGLTexture(QOpenGLTexture::Target2D);

    _vbo->release();
    if (_vao->isCreated())
        _vao->release();
    _program->release();
    return true;
}

void GLRender::deinit()
{
    delete _program;
    _program = nullptr;
    delete _vao;
    _vao = nullptr;
    if (_vbo)
        _vbo->destroy();
    delete _vbo;
    _vbo = nullptr;
    for (QOpenGLTexture** texture : {&_texY, &_texU, &_texV}) {
        if (*texture && QOpenGLContext::currentContext())
            (*texture)->destroy();
        delete *texture;
        *texture = nullptr;
    }
    _textureGeometry.clear();
    _texturesHoldPicture = false;
    _programFormat = AV_PIX_FMT_NONE;
}

void GLRender::paint()
{
    if (!_context)
        return;
    if (_context->stopRequested()) {
        _context->reset();
        deinit();
        _failedFormat = AV_PIX_FMT_NONE;
        qCDebug(glRender) << "!!! _should_stop";
        return;
    }
    const bool changed = _context->takeFormatChanged();
    if (!_program || changed) {
        // A build that failed is tried again only for another format.
        if (!changed && _failedFormat != AV_PIX_FMT_NONE && _failedFormat == _context->pixelFormat())
            return;
        const bool rebuild = _program != nullptr;
        if (!init()) {
            if (rebuild)
                qCDebug(glRender) << "!!! not inited";
            return;
        }
    }

    FBOContext::Refusal why = FBOContext::Refusal::None;
    YUVPtr* p = _context->beginPaint(&why);
    if (!p) {
        // Said once when it starts, not at every frame it lasts.
        if (why != _lastRefusal) {
            if (why == FBOContext::Refusal::NoBuffers)
                qCDebug(glRender) << "!!! left == right == nullptr";
            else if (why == FBOContext::Refusal::Paused)
                qCDebug(glRender) << "!!! _should_pause";
            else if (why == FBOContext::Refusal::NoPicture)
                qCDebug(glRender) << "!!! _currentYUV == nullptr";
        }
        _lastRefusal = why;
        if (why == FBOContext::Refusal::Stopped)
            deinit();
        return;
    }
    _lastRefusal = FBOContext::Refusal::None;
    if (_context->paintingNewPicture())
        _texturesHoldPicture = false;
    // Pictures of another format than the program's: the flag of that change rebuilds it at
    // the next paint.
    if (p->pixFormat == _programFormat)
        _draw(*p);
    _context->endPaint();
}

// Software OpenGL on X11 asks the X server for the window's size at the first clear or draw
// after each swap: a round trip through the server and Qt's X reader thread, which on a busy
// machine can take milliseconds. Asked right after the swap, it is done before the next
// picture comes instead of in that picture's paint. The clear is scissored to nothing.
void GLRender::prepareTarget()
{
    QOpenGLContext* gl = QOpenGLContext::currentContext();
    if (!gl)
        return;
    QOpenGLFunctions* f = gl->functions();
    GLint box[4] = {};
    f->glGetIntegerv(GL_SCISSOR_BOX, box);
    const bool scissor = f->glIsEnabled(GL_SCISSOR_TEST);
    f->glEnable(GL_SCISSOR_TEST);
    f->glScissor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT);
    f->glScissor(box[0], box[1], box[2], box[3]);
    if (!scissor)
        f->glDisable(GL_SCISSOR_TEST);
}

void GLRender::_allocateTextures(const YUVPtr& p)
{
    qCDebug(glRender) << "Init internal texture:" << p.yLineSize << p.frameHeight << p.codedHeight << p.pixFormat;
    _textureGeometry.clear();
    _textureGeometry.yLineSize = p.yLineSize;
    _textureGeometry.uLineSize = p.uLineSize;
    _textureGeometry.vLineSize = p.vLineSize;
    _textureGeometry.frameHeight = p.frameHeight;
    _textureGeometry.frameWidth = p.frameWidth;
    _textureGeometry.codedHeight = p.codedHeight;
    _textureGeometry.pixFormat = p.pixFormat;
    _texturesHoldPicture = false;
    allocate(*_texY, p.yLineSize, p.codedHeight, QOpenGLTexture::R8_UNorm, QOpenGLTexture::Red);
    if (p.pixFormat == AV_PIX_FMT_NV12) {
        allocate(*_texU, p.uLineSize / 2, p.codedHeight / 2, QOpenGLTexture::RG8_UNorm, QOpenGLTexture::RG);
    } else {
        allocate(*_texU, p.uLineSize, p.codedHeight / 2, QOpenGLTexture::R8_UNorm, QOpenGLTexture::Red);
        allocate(*_texV, p.vLineSize, p.codedHeight / 2, QOpenGLTexture::R8_UNorm, QOpenGLTexture::Red);
    }
}

// The window is not cleared before the scene (the picture lies under it): what the viewport
// leaves uncovered is cleared to black, and nothing when it covers everything, as a stretched
// picture in full screen does.
void GLRender::_clearAroundViewport(QOpenGLFunctions* f, const QRect& viewport)
{
    const QSize target = targetPixels(QOpenGLContext::currentContext());
    f->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (target.isEmpty()) {
        f->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const QRect whole(QPoint(0, 0), target);
    if (viewport.contains(whole))
        return;
    const QRegion uncovered = QRegion(whole).subtracted(viewport);
    if (uncovered.isEmpty())
        return;
    f->glEnable(GL_SCISSOR_TEST);
    for (const QRect& r : uncovered) {
        f->glScissor(r.x(), r.y(), r.width(), r.height());
        f->glClear(GL_COLOR_BUFFER_BIT);
    }
    f->glDisable(GL_SCISSOR_TEST);
}

// Binds each plane's texture to its unit and, when asked, uploads the plane into it straight
// into the storage made for this geometry, rows packed. The unpack state goes back as it was:
// the scene graph uploads its own images after the picture is drawn.
void GLRender::_bindTextures(QOpenGLFunctions* f, const YUVPtr& p, bool upload)
{
    const bool nv12 = p.pixFormat == AV_PIX_FMT_NV12;
    struct Plane
    {
        QOpenGLTexture* texture;
        const void* pixels;
        GLenum format;
    };
    const Plane planes[3] = {{_texY, p.yPlane, GL_RED},
                             {_texU, p.uPlane, nv12 ? GLenum(GL_RG) : GLenum(GL_RED)},
                             {nv12 ? nullptr : _texV, p.vPlane, GL_RED}};
    constexpr GLenum cUnpack[] = {GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS,
                                  GL_UNPACK_SKIP_PIXELS};
    constexpr GLint cPacked[] = {1, 0, 0, 0};
    // OpenGL ES 2.0 has the alignment only.
    const QOpenGLContext* gl = QOpenGLContext::currentContext();
    const std::size_t settings = gl->isOpenGLES() && gl->format().majorVersion() < 3 ? 1 : std::size(cUnpack);
    GLint kept[std::size(cUnpack)] = {};
    if (upload)
        for (std::size_t i = 0; i < settings; ++i) {
            f->glGetIntegerv(cUnpack[i], &kept[i]);
            f->glPixelStorei(cUnpack[i], cPacked[i]);
        }
    for (int unit = 0; unit < 3; ++unit) {
        const Plane& plane = planes[unit];
        if (!plane.texture)
            continue;
        f->glActiveTexture(GL_TEXTURE0 + unit);
        f->glBindTexture(GL_TEXTURE_2D, plane.texture->textureId());
        if (upload)
            f->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, plane.texture->width(), plane.texture->height(), plane.format,
                               GL_UNSIGNED_BYTE, plane.pixels);
    }
    if (upload) {
        for (std::size_t i = 0; i < settings; ++i)
            f->glPixelStorei(cUnpack[i], kept[i]);
        _texturesHoldPicture = true;
    }
}

void GLRender::_draw(const YUVPtr& p)
{
    // Sampling stops half a texel before the padding of the line and of the last rows.
    _texScale[0] = static_cast<float>(p.frameWidth) / static_cast<float>(p.yLineSize);
    _texScale[1] = static_cast<float>(p.frameHeight) / static_cast<float>(p.codedHeight);
    if (_texScale[0] < 1.0f)
        _texScale[0] -= 0.5f / static_cast<float>(p.yLineSize);
    if (_texScale[1] < 1.0f)
        _texScale[1] -= 0.5f / static_cast<float>(p.codedHeight);
    if (!_textureGeometry.inited() || !sameGeometry(_textureGeometry, p))
        _allocateTextures(p);

    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    // The scene graph leaves its own state from the last frame behind.
    f->glDisable(GL_DEPTH_TEST);
    f->glDisable(GL_STENCIL_TEST);
    f->glDisable(GL_SCISSOR_TEST);
    f->glDisable(GL_BLEND);
    f->glDisable(GL_CULL_FACE);
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const QRect viewport(_context->viewportPos(), _context->viewportSize());
    _clearAroundViewport(f, viewport);
    f->glViewport(viewport.x(), viewport.y(), std::max(viewport.width(), 0), std::max(viewport.height(), 0));
    if (viewport.width() <= 0 || viewport.height() <= 0)
        return;

    _program->bind();
    if (_vao->isCreated())
        _vao->bind();
    _vbo->bind();
    // The buffer keeps the coordinates it was given: they change with the picture's geometry.
    if (!_texCoordsWritten || _writtenScale[0] != _texScale[0] || _writtenScale[1] != _texScale[1]) {
        const float sx = _texScale[0];
        const float sy = _texScale[1];
        const float texCoords[8] = {0.0f, 0.0f, 0.0f, sy, sx, sy, sx, 0.0f};
        _vbo->write(cTexCoordOffset, texCoords, sizeof(texCoords));
        _writtenScale[0] = sx;
        _writtenScale[1] = sy;
        _texCoordsWritten = true;
    }
    if (!_vao->isCreated())
        _setVertexState();

    _bindTextures(f, p, !_texturesHoldPicture);
    _program->setUniformValue(_locSaturation, _context->saturation());
    _program->setUniformValue(_locBrightness, _context->brightness());
    _program->setUniformValue(_locContrast, _context->contrast());

    f->glDrawArrays(GL_TRIANGLE_FAN, 0, 4);

    f->glActiveTexture(GL_TEXTURE0);
    _vbo->release();
    if (_vao->isCreated())
        _vao->release();
    _program->release();
}

} // namespace Core::Video
