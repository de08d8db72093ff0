#include "platform/mac/os/Window.h"

#include <QGuiApplication>
#include <QWindow>

namespace Platform::Mac::Os {

QWindow* Window::fromNativeId(void* nativeId)
{
    if (!nativeId || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() && reinterpret_cast<void*>(window->winId()) == nativeId)
            return window;
    }
    return nullptr;
}

bool Window::isVisible(void* nativeId)
{
    const QWindow* window = fromNativeId(nativeId);
    return window && window->isVisible();
}

} // namespace Platform::Mac::Os
