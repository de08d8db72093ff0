#pragma once

#include <QObject>

namespace Core::Video {

class FBOContext;
class GLRender;

namespace GL {

// The render front the video item holds: one GLRender, its child.
class BaseRenderer : public QObject
{
    Q_OBJECT
public:
    explicit BaseRenderer(QObject* parent = nullptr);

    void setRenderContext(FBOContext* context);
    void paint();
    // After the window's swap, with its context current: see GLRender::prepareTarget.
    void prepareTarget();
    // Drops the GL objects now, with the context they belong to current (the window's
    // scene graph is going away); the next paint builds them again.
    void releaseGL();

private:
    GLRender* _render;
};

} // namespace GL
} // namespace Core::Video
