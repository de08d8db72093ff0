#include "platform/mac/os/Window.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWindow>

namespace Platform::Mac::Os {

namespace {

constexpr const char* cStyleMask = "_vtrl_styleMask";
constexpr const char* cCollection = "_vtrl_collectionBehavior";

} // namespace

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

unsigned long Window::styleMask(const QWindow* window)
{
    unsigned long mask = window->property(cStyleMask).toULongLong();
    if (window->windowStates() & Qt::WindowFullScreen)
        mask |= FullScreen;
    return mask;
}

void Window::setStyleMask(QWindow* window, unsigned long mask)
{
    window->setProperty(cStyleMask, QVariant::fromValue<qulonglong>(mask & ~static_cast<unsigned long>(FullScreen)));
}

unsigned long Window::collectionBehavior(const QWindow* window)
{
    return window->property(cCollection).toULongLong();
}

void Window::setCollectionBehavior(QWindow* window, unsigned long behavior)
{
    window->setProperty(cCollection, QVariant::fromValue<qulonglong>(behavior));
}

void Window::hideTitle(QWindow* window)
{
    window->setTitle(QString());
}

void Window::hideZoomButton(QWindow* window)
{
    window->setFlag(Qt::WindowMaximizeButtonHint, false);
}

bool Window::zoomButtonHidden(const QWindow* window)
{
    return !(window->flags() & Qt::WindowMaximizeButtonHint);
}

void Window::bringToFront(QWindow* window)
{
    window->setVisible(true);
    window->raise();
    window->requestActivate();
}

} // namespace Platform::Mac::Os
