/*
 * Turns the host's cursor state into one override cursor and the platform's raw input mode. Images
 * are stored by name, and one of them may be active; showCursor, setPinned and
 * reassertActiveCursor then go through _apply, which derives the result from the pinned flag, the
 * visibility and the active image. Enabling an image only records it and notifies, so the override
 * follows at the next _apply.
 */
#include "events/CursorCommander.h"

#include "platform/IPlatform.h"

#include <QGuiApplication>

Q_LOGGING_CATEGORY(cursorCommander, "CursorCommander")

namespace Core::Events {

namespace {

bool haveGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void setOverride(const QCursor& cursor)
{
    if (!haveGui())
        return;
    // setOverrideCursor pushes onto Qt's stack while changeOverrideCursor replaces the top, so
    // pushing only on an empty stack keeps it at one entry.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
}

void popAllOverrides()
{
    if (!haveGui())
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

CursorCommander::CursorCommander(Platform::IPlatform* platform)
    : _platform(platform)
{
}

void CursorCommander::_notify()
{
    if (_cursorChanged)
        _cursorChanged();
}

// Walks the names oldest first and drops the first image that is not active, since erasing the
// active one would leave _activeCursor dangling. Returns false when no other image can go.
bool CursorCommander::_makeRoom()
{
    for (auto it = _order.begin(); it != _order.end(); ++it) {
        auto entry = _cursors.find(*it);
        if (entry == _cursors.end() || &entry->second == _activeCursor)
            continue;
        _cursors.erase(entry);
        _order.erase(it);
        return true;
    }
    return false;
}

void CursorCommander::addCursor(const std::string& name, const QByteArray& image)
{
    if (_cursors.find(name) == _cursors.end()) {
        // The size test comes first, so an oversized image evicts nothing. With 128 images stored,
        // a new one of allowed size removes the oldest inactive image and the count returns to
        // 128.
        const bool fits = image.size() <= cMaxImageBytes && (_cursors.size() < cMaxCursors || _makeRoom());
        if (!fits || !_cursors.emplace(name, VtrlUI::BCursor(image)).second)
            qCWarning(cursorCommander) << "Failed to emplace cursor";
        else
            _order.push_back(name);
    }
    // If the image was refused, the name is unknown here and the previous active cursor stays.
    enableCursor(name);
}

bool CursorCommander::enableCursor(const std::string& name)
{
    auto it = _cursors.find(name);
    if (it == _cursors.end())
        return false;
    qCDebug(cursorCommander) << "Enabling cursor" << name.c_str();
    // Map entries keep their address when others are inserted or erased, so this pointer holds
    // until its own entry is erased.
    _activeCursor = &it->second;
    _notify();
    return true;
}

void CursorCommander::showCursor(bool show)
{
    if (show && !_activeCursor) {
        qCDebug(cursorCommander) << "Restoring system cursor";
    } else if (!show) {
        qCDebug(cursorCommander) << "Disabling active cursor";
        // Hiding forgets the image, so a later show gives the system cursor unless enableCursor
        // ran in between.
        _activeCursor = nullptr;
        _notify();
    }
    // Only a real change moves the balance: from 0, a hide gives -1, a second hide leaves -1, and
    // a show returns it to 0.
    if (show != _visible) {
        _visibilityBalance += show ? 1 : -1;
        qCDebug(cursorCommander) << "Toggle raw input" << (show ? "false" : "true")
                                 << "cursor visibility:" << _visibilityBalance;
    }
    _visible = show;
    _apply();
}

void CursorCommander::restoreSystemCursor()
{
    _activeCursor = nullptr;
    _notify();
    showCursor(true);
}

void CursorCommander::reassertActiveCursor(bool)
{
    _apply();
}

void CursorCommander::setPinned(bool pinned)
{
    _pinned = pinned;
    _apply();
}

// The one owner of the application's override cursor: at most one entry, and always the one
// the host's state asks for. Raw input follows the host's visibility; the platform refuses
// it while the window is hidden, and the next call tries again.
void CursorCommander::_apply()
{
    if (_pinned || !_visible)
        setOverride(QCursor(Qt::BlankCursor));
    else if (_activeCursor)
        setOverride(*_activeCursor);
    else
        popAllOverrides();
    // Raw input must be on exactly while the cursor is hidden, so equal values mean a mismatch,
    // and the toggle runs only then.
    if (_platform && _platform->isRawInput() == _visible)
        _platform->toggleRawInput();
}

QPoint CursorCommander::moveTo(const QPoint& position)
{
    // From (100, 50) to (103, 48) the result is (3, -2).
    const QPoint delta = _hasLastPosition ? position - _lastPosition : QPoint();
    _lastPosition = position;
    _hasLastPosition = true;
    return delta;
}

void CursorCommander::rememberCursorVisibility()
{
    _rememberedVisible = _visible;
}

void CursorCommander::restoreRemembered()
{
    showCursor(_rememberedVisible);
}

bool CursorCommander::isCursorClipped() const
{
    return _platform && _platform->isCursorClipped();
}

void CursorCommander::setCursorClipping(bool clip)
{
    qCDebug(cursorCommander) << "Set clipping to:" << (clip ? "true" : "false");
    if (_platform)
        _platform->clipVisibleCursor(clip, false);
}

void CursorCommander::rememberCursorClipping()
{
    _rememberedClipping = isCursorClipped();
    qCDebug(cursorCommander) << "Remember clipping:" << (_rememberedClipping ? "true" : "false");
}

void CursorCommander::restoreCursorClipping()
{
    setCursorClipping(_rememberedClipping);
}

// Leaves the active image and visibility as they are, so a later _apply can set an override again.
void CursorCommander::shutdown()
{
    popAllOverrides();
}

} // namespace Core::Events
