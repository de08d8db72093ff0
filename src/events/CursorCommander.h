#pragma once

#include "events/BCursor.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QPoint>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(cursorCommander)

namespace Platform {
class IPlatform;
}

namespace Core::Events {

// The remote machine's cursor over the stream: its images by name, the active one as the
// application's override cursor, and its visibility, which chooses absolute (visible) or
// relative (hidden) mouse input and the platform's raw input. The application's override
// cursor is this object's alone: the host's image, the blank cursor while the host hides
// its cursor or the image is pinned, none for the system's. Also the cursor's clipping to
// the window. GUI thread only.
class CursorCommander
{
public:
    explicit CursorCommander(Platform::IPlatform* platform);

    // The complete cursor file, already decoded by the caller. A name keeps its first image.
    void addCursor(const std::string& name, const QByteArray& image);
    bool enableCursor(const std::string& name);
    void showCursor(bool show);
    void restoreSystemCursor();
    // Puts the override cursor and raw input back to what the host asked for, in case the
    // system changed the one or the platform refused the other.
    void reassertActiveCursor(bool unused);
    // While the host's image is drawn pinned at the picture's edge, the system cursor hides.
    void setPinned(bool pinned);
    void rememberCursorVisibility();
    void restoreRemembered();

    void setCursorClipping(bool clip);
    bool isCursorClipped() const;
    void rememberCursorClipping();
    void restoreCursorClipping();
    // Gives the system cursor back: pops every override cursor of the application.
    void shutdown();

    // Called whenever the active image is set or cleared.
    void setCursorChangedCallback(std::function<void()> callback) { _cursorChanged = std::move(callback); }
    const QCursor* activeCursor() const { return _activeCursor; }
    bool isVisible() const { return _visible; }
    std::size_t cursorCount() const { return _cursors.size(); }

    // The movement from the pointer's last position inside the video item (item pixels) to
    // position, which becomes the last one; none for the first sample after a forget.
    QPoint moveTo(const QPoint& position);
    void forgetLastPosition() { _hasLastPosition = false; }
    QPoint lastPosition() const { return _lastPosition; }

    // More images than any desktop shows; past it the oldest inactive one makes room.
    static constexpr std::size_t cMaxCursors = 128;
    // A 256 x 256 cursor of 32 bits with its mask fits.
    static constexpr int cMaxImageBytes = 276480;

private:
    void _notify();
    bool _makeRoom();
    void _apply();

    std::function<void()> _cursorChanged;
    QCursor* _activeCursor = nullptr;
    Platform::IPlatform* _platform;
    std::map<std::string, VtrlUI::BCursor> _cursors;
    std::deque<std::string> _order;
    bool _visible = true;
    bool _pinned = false;
    bool _rememberedVisible = true;
    bool _rememberedClipping = false;
    std::int32_t _visibilityBalance = 0;
    QPoint _lastPosition;
    bool _hasLastPosition = false;
};

} // namespace Core::Events
