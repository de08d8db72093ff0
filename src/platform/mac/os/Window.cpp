/*
 * Finds the application's own window behind a native identifier and keeps extra window state on
 * the QWindow itself. The style mask and the collection behaviour are dynamic properties, so they
 * disappear with the window and need no table beside it. Title and maximise button are changed
 * through window flags, after the decorations implied by empty hints have been spelled out.
 */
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
    // Without a QGuiApplication, as in a console run or before start-up, there is no window list
    // to search.
    if (!nativeId || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWindow* window : QGuiApplication::allWindows()) {
        // winId() would create the native window if there is none yet; testing handle() first
        // keeps the search free of that side effect.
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
    // A property never set reads as 0, so a new window starts with an empty mask.
    unsigned long mask = window->property(cStyleMask).toULongLong();
    if (window->windowStates() & Qt::WindowFullScreen)
        mask |= FullScreen;
    return mask;
}

void Window::setStyleMask(QWindow* window, unsigned long mask)
{
    // The full-screen bit is never stored: 0x4009 is kept as 0x9, and styleMask() adds 0x4000 only
    // while the window state says so.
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

// A window without any hint gets every decoration from the window manager, a maximise
// button included: the hints are made explicit before one is taken away.
void Window::hideTitle(QWindow* window)
{
    window->setTitle(QString());
    window->setFlags((_explicitHints(window->flags()) & ~Qt::WindowTitleHint) | Qt::CustomizeWindowHint);
}

void Window::hideZoomButton(QWindow* window)
{
    window->setFlags((_explicitHints(window->flags()) & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
}

bool Window::zoomButtonHidden(const QWindow* window)
{
    const Qt::WindowFlags flags = window->flags();
    // A missing maximise hint counts only together with CustomizeWindowHint; without it the window
    // still has its default decorations.
    return (flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowMaximizeButtonHint);
}

Qt::WindowFlags Window::_explicitHints(Qt::WindowFlags flags)
{
    const Qt::WindowFlags buttons = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                    Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    if (!(flags & Qt::CustomizeWindowHint) && !(flags & buttons))
        flags |= buttons;
    return flags;
}

void Window::bringToFront(QWindow* window)
{
    window->setVisible(true);
    window->raise();
    window->requestActivate();
}

} // namespace Platform::Mac::Os
