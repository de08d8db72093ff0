#pragma once

#include <Qt>

class QWindow;

namespace Platform::Mac::Os {

// The application's own top-level windows, found by their native identifier, and the
// window-manager side of their look.
class Window
{
public:
    // The style bits the platform class works with.
    enum Style : unsigned long {
        Titled = 0x1,
        Resizable = 0x8,
        FullScreen = 0x4000,
        FullSizeContentView = 0x8000,
    };

    static QWindow* fromNativeId(void* nativeId);
    static bool isVisible(void* nativeId);

    // The style mask lives on the window itself, so it follows the window, not the caller.
    // Full screen is the window's state and is reported from it.
    static unsigned long styleMask(const QWindow* window);
    static void setStyleMask(QWindow* window, unsigned long mask);

    // How the window takes part in workspaces; X11 has no such notion, so it is recorded.
    static unsigned long collectionBehavior(const QWindow* window);
    static void setCollectionBehavior(QWindow* window, unsigned long behavior);

    // The title bar stays the application's own: no title text, no maximise button.
    static void hideTitle(QWindow* window);
    static void hideZoomButton(QWindow* window);
    static bool zoomButtonHidden(const QWindow* window);

    // Visible, on top and focused.
    static void bringToFront(QWindow* window);

private:
    // The decorations a window with these flags gets, spelled out.
    static Qt::WindowFlags _explicitHints(Qt::WindowFlags flags);
};

} // namespace Platform::Mac::Os
