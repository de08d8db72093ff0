/*
 * Passes each call straight on to its GLRender. Painting, preparing the target and releasing work
 * on the OpenGL context current in the calling thread.
 */
#include "video/gl/BaseRenderer.h"

#include "video/gl/GLRender.h"

namespace Core::Video::GL {

BaseRenderer::BaseRenderer(QObject* parent)
    : QObject(parent),
      _render(new GLRender(this))
{
}

void BaseRenderer::setRenderContext(FBOContext* context)
{
    _render->setRenderContext(context);
}

void BaseRenderer::paint()
{
    _render->paint();
}

void BaseRenderer::prepareTarget()
{
    _render->prepareTarget();
}

void BaseRenderer::releaseGL()
{
    _render->deinit();
}

} // namespace Core::Video::GL
