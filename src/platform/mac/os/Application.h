#pragma once

class QWindow;

namespace Platform::Mac::Os {

// The application as the desktop sees it: presentation while streaming, the menu bar,
// hiding everything at once.
class Application
{
public:
    // Dock and menu-bar presentation while streaming. The X11 window manager hides its
    // panels for a full-screen window by itself, so the options are recorded for the
    // callers that read them back.
    static void setPresentationOptions(unsigned long options);
    static unsigned long presentationOptions();

    // There is no global menu bar here; recorded as well.
    static void setMenuBarVisible(bool visible);
    static bool menuBarVisible();
    // What the desktop keeps free at the top of the primary screen for its panels, where a
    // menu bar would be; 0 without a screen or a panel there.
    static int menuBarHeight();

    // Hides the main window and the interface's other QML windows; the process keeps running
    // behind the tray, whose icon window stays.
    static void hide(QWindow* main);
};

} // namespace Platform::Mac::Os
