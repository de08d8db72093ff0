#pragma once

#include "base/PresetKind.h"
#include "video/IStreamRendererGetter.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QOpenGLContext>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QSize>
#include <QSizeF>

class QQuickWindow;

Q_DECLARE_LOGGING_CATEGORY(glItem)

namespace Core::Video {
class FBOContext;
class PictureWake;
namespace GL {
class BaseRenderer;
}
} // namespace Core::Video

namespace Core::UI {

// The QML item under which the video is drawn ("GLUnderItem" of VtrlQml 1.0). It draws
// nothing through the scene graph: before the window renders its scene, the picture of
// the hand-off it owns is painted straight into the window's OpenGL context, with the
// window told not to clear, so the interface lies on top of the video.
class GLUnderItem : public QQuickItem, public Core::Video::IStreamRendererGetter
{
    Q_OBJECT
public:
    explicit GLUnderItem(QQuickItem* parent = nullptr);
    ~GLUnderItem() override;

    Core::Video::IStreamRenderer* getStreamRenderer() override;
    Core::Video::FBOContext* context() const { return _context; }
    bool running() const { return _running; }

    // Before a stream starts: connects to the window again unless running.
    void reinit();
    // Letterbox (true) or stretch the picture; from the next frame on.
    void setAspectRatio(bool keep);
    void setSaturation(float value);
    void setBrightness(float value);
    void setContrast(float value);
    void applyBrightnessPreset(Core::Video::PresetKind preset);

    // The last viewport in device pixels (origin bottom left), for placing the pointer.
    QSize _viewportSize{-1, -1};
    QPoint _viewportPos{0, 0};

signals:
    void streamStarted();
    void viewportSizeChanged(QSize size);
    void viewportPosChanged(QPoint point);
    void itemSizeChanged(QSizeF size);

public slots:
    void sync();
    // Stream stop or scene-graph invalidation: disconnects and asks the renderer to tear
    // down at its next paint.
    void cleanup();

protected:
    void releaseResources() override;

private slots:
    void handleWindow(QQuickWindow* wnd);

private:
    void _reinitWindowConnections();
    void _reinitRenderer();
    void _connectRenderer();
    void _paintFrame();
    // After each swap of the window: the renderer readies the next frame's target, so the
    // next picture's paint does not wait for it.
    void _prepareNextFrame();
    void _onNewPicture();
    void _updateViewport();
    void _stop();
    void _disconnectWindow();
    void _onSceneGraphInvalidated();
    void _releaseGL();
    QOpenGLContext* _windowGL() const;

    Core::Video::FBOContext* _context;
    Core::Video::GL::BaseRenderer* _renderer = nullptr;
    QMetaObject::Connection _paintConnection;
    QMetaObject::Connection _swapConnection;
    QMetaObject::Connection _syncConnection;
    QMetaObject::Connection _cleanupConnection;
    QPointer<QQuickWindow> _window;
    // The context the renderer's objects live in, known from the last paint.
    QPointer<QOpenGLContext> _paintGL;
    bool _running = false;
    bool _keepAspect = false;
    Core::Video::PictureWake* _wake;
};

} // namespace Core::UI
