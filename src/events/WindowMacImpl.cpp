/*
 * Sets the native window's collection behavior to one fixed value, skipping a null window.
 */
#include "events/WindowMacImpl.h"

#include "platform/mac/os/Window.h"

namespace Core::Events {

void WindowMacImpl::updateWindowProperties(QWindow* window) const
{
    if (window)
        Platform::Mac::Os::Window::setCollectionBehavior(window, cCollectionBehavior);
}

} // namespace Core::Events
