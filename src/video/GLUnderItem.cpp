#include "video/GLUnderItem.h"

#include "base/CrossThread.h"
#include "video/FBOContext.h"
#include "video/PictureWake.h"
#include "video/ViewportFit.h"
#include "video/gl/BaseRenderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <memory>

Q_LOGGING_CATEGORY(glItem, "GL Item")

namespace Core::UI {

GLUnderItem::GLUnderItem(QQuickItem* parent)
    : QQuickItem(parent),
      _context(new Core::Video::FBOContext(this)),
      _wake(new Core::Video::PictureWake(this))
{
    // The decode thread's wake-up: each new picture asks for the frame that shows it.
    _context->setPictureListener([wake = _wake] { wake->signal(); });
    connect(_wake, &Core::Video::PictureWake::woken, this, &GLUnderItem::_onNewPicture);
    connect(this, &QQuickItem::windowChanged, this, &GLUnderItem::handleWindow);
    connect(_context, &Core::Video::FBOContext::streamStarted, this, &GLUnderItem::streamStarted);
    connect(this, &GLUnderItem::viewportSizeChanged, _context, &Core::Video::FBOContext::setViewportSize);
    connect(this, &GLUnderItem::viewportPosChanged, _context, &Core::Video::FBOContext::setViewportPos);
    connect(this, &GLUnderItem::itemSizeChanged, this, [this](QSizeF size) { setSize(size); });
}

GLUnderItem::~GLUnderItem()
{
    _disconnectWindow();
    _releaseGL();
}

Core::Video::IStreamRenderer* GLUnderItem::getStreamRenderer()
{
    return _context;
}

void GLUnderItem::handleWindow(QQuickWindow* wnd)
{
    if (!wnd)
        return;
    _window = wnd;
    qCInfo(glItem) << "Initializing GL item";
    _reinitWindowConnections();
}

void GLUnderItem::_reinitWindowConnections()
{
    if (!_window)
        return;
    disconnect(_syncConnection);
    disconnect(_cleanupConnection);
    _syncConnection =
        connect(_window, &QQuickWindow::beforeSynchronizing, this, &GLUnderItem::sync, Qt::DirectConnection);
    _cleanupConnection = connect(_window, &QQuickWindow::sceneGraphInvalidated, this,
                                 &GLUnderItem::_onSceneGraphInvalidated, Qt::DirectConnection);
    _window->setClearBeforeRendering(false);
}

void GLUnderItem::sync()
{
    if (!_renderer)
        _reinitRenderer();
}

void GLUnderItem::_reinitRenderer()
{
    // Should rendering ever leave the item's thread, the renderer stays on it.
    CrossThread::post(this, [this] { _connectRenderer(); });
}

void GLUnderItem::_connectRenderer()
{
    if (!_window)
        return;
    if (!_renderer) {
        _renderer = new Core::Video::GL::BaseRenderer(this);
        _renderer->setRenderContext(_context);
    }
    disconnect(_paintConnection);
    disconnect(_swapConnection);
    _paintConnection =
        connect(_window, &QQuickWindow::beforeRendering, this, &GLUnderItem::_paintFrame, Qt::DirectConnection);
    _swapConnection =
        connect(_window, &QQuickWindow::frameSwapped, this, &GLUnderItem::_prepareNextFrame, Qt::DirectConnection);
    _running = true;
    _context->setViewportSize((QSizeF(_window->size()) * _window->devicePixelRatio()).toSize());
    _window->update();
}

// Every frame the window renders paints the picture under its scene: the window is not
// cleared, so a frame without it would show none. Frames come from new pictures and from
// changes of the scene; a second picture that came before this frame took the first gets a
// frame of its own.
void GLUnderItem::_paintFrame()
{
    if (!_window || !_renderer)
        return;
    _paintGL = QOpenGLContext::currentContext();
    if (!_paintGL)
        return;
    _updateViewport();
    _renderer->paint();
    _window->resetOpenGLState();
    if (_context->switchPending())
        _window->update();
}

void GLUnderItem::_prepareNextFrame()
{
    if (!_window || !_renderer || !_paintGL || QOpenGLContext::currentContext() != _paintGL)
        return;
    _renderer->prepareTarget();
}

void GLUnderItem::_onNewPicture()
{
    if (_running && _window)
        _window->update();
}

void GLUnderItem::_updateViewport()
{
    ViewportFit::Input in;
    in.keepAspect = _keepAspect;
    in.dpr = _window->devicePixelRatio();
    in.fullScreen = _window->visibility() == QWindow::FullScreen;
    in.parent = parentItem() ? parentItem()->size() : size();
    in.window = _window->size();
    if (_keepAspect)
        in.picture = _context->workingPictureSize();
    const ViewportFit::Result r = ViewportFit::compute(in);
    if (r.resizeItem)
        emit itemSizeChanged(r.itemSize);
    _viewportSize = r.viewport;
    _viewportPos = r.pos;
    emit viewportSizeChanged(_viewportSize);
    emit viewportPosChanged(_viewportPos);
}

void GLUnderItem::setAspectRatio(bool keep)
{
    _keepAspect = keep;
}

void GLUnderItem::setSaturation(float value)
{
    _context->setSaturation(value);
}

void GLUnderItem::setBrightness(float value)
{
    _context->setBrightness(value);
}

void GLUnderItem::setContrast(float value)
{
    _context->setContrast(value);
}

void GLUnderItem::applyBrightnessPreset(Core::Video::PresetKind preset)
{
    const Core::Video::PictureValues& v = Core::Video::cBrightnessPresets.at(static_cast<std::size_t>(preset));
    _context->setPictureSettings(v.saturation, v.brightness, v.contrast);
}

void GLUnderItem::reinit()
{
    if (_running)
        return;
    _reinitWindowConnections();
    _reinitRenderer();
}

void GLUnderItem::cleanup()
{
    qCInfo(glItem) << "Clean up";
    _stop();
    _running = false;
}

void GLUnderItem::_stop()
{
    qCInfo(glItem) << "Stopping and disconnecting...";
    // The renderer serves the stop at its first paint after the next start: only then is
    // the window's context surely current.
    if (_context->started())
        _context->stop();
    _disconnectWindow();
}

void GLUnderItem::_disconnectWindow()
{
    disconnect(_paintConnection);
    disconnect(_swapConnection);
    disconnect(_syncConnection);
    disconnect(_cleanupConnection);
}

void GLUnderItem::_onSceneGraphInvalidated()
{
    cleanup();
    // The context is current here and goes away after: its objects go now.
    if (_renderer)
        _renderer->releaseGL();
}

// The item leaves its window: nothing more is painted there, and the objects made in its
// context go while that context can still be made current.
void GLUnderItem::releaseResources()
{
    if (_running)
        cleanup();
    _releaseGL();
    QQuickItem::releaseResources();
}

// Only a window that draws its scene with OpenGL has a context to give.
QOpenGLContext* GLUnderItem::_windowGL() const
{
    const QSGRendererInterface* api = _window ? _window->rendererInterface() : nullptr;
    return api && api->graphicsApi() == QSGRendererInterface::OpenGL ? _window->openglContext() : nullptr;
}

void GLUnderItem::_releaseGL()
{
    if (!_renderer || !_window)
        return;
    // A window whose content item is gone is being taken apart, and asking it for its context
    // then reads what it already freed; the context of the last paint lives on while other
    // windows share it, and is made current on a surface of the item's own.
    const bool windowGoing = !_window->contentItem();
    QOpenGLContext* gl = windowGoing ? _paintGL.data() : _windowGL();
    if (!gl) {
        _renderer->releaseGL();
        return;
    }
    std::unique_ptr<QOffscreenSurface> offscreen;
    QSurface* surface = _window;
    if (windowGoing) {
        offscreen = std::make_unique<QOffscreenSurface>();
        offscreen->setFormat(gl->format());
        offscreen->create();
        surface = offscreen.get();
    }
    QOpenGLContext* previous = QOpenGLContext::currentContext();
    QSurface* previousSurface = previous ? previous->surface() : nullptr;
    if ((previous != gl || windowGoing) && !gl->makeCurrent(surface))
        return;
    _renderer->releaseGL();
    if (previous && (previous != gl || windowGoing))
        previous->makeCurrent(previousSurface);
    else if (!previous)
        gl->doneCurrent();
}

} // namespace Core::UI
