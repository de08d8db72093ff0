#pragma once

#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// The least system tray an X display can have: it owns the tray selection of screen 0,
// announces itself, and takes every icon that asks to dock into a window of its own.
class TrayHost
{
public:
    explicit TrayHost(const QString& display);
    ~TrayHost();
    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;

    bool running() const { return _display != nullptr; }
    // The icon windows docked so far that are still there.
    std::vector<unsigned long> icons() const;
    // True when the icon window and all its parents are mapped.
    bool shows(unsigned long icon) const;
    // A press and release of the X button (1 left, 3 right) in the middle of the icon.
    void click(unsigned long icon, unsigned button);
    // A focus event for that window, as the X server sends it when the window takes the
    // input focus, whether or not the window is still mapped.
    void sendFocusIn(unsigned long window);
    // The panel the tray sits in, along the top of screen 0: the desktop's work area starts
    // below it. 0 takes the panel away.
    void setTopPanel(int height);

private:
    void _run();

    struct _XDisplay* _display = nullptr;
    unsigned long _window = 0;
    unsigned long _opcode = 0;
    int _stop[2] = {-1, -1};
    mutable std::mutex _mutex;
    std::vector<unsigned long> _icons;
    std::thread _thread;
};
