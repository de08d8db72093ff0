#pragma once

#include "events/EventHandler.h"

#include <QAbstractNativeEventFilter>

#include <memory>

class QQuickItem;

namespace Core::Events {

// Pointer capture and the keyboard layout from the system's own events, read before the
// toolkit turns them into mouse events. GUI thread.
class NativeHandler : public EventHandler, public QAbstractNativeEventFilter
{
public:
    static std::unique_ptr<NativeHandler> makeNativeHandler();

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void mouseAdded() {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override = 0;
    // Whether this handler sends the pointer's motion and its left and right buttons; the
    // window handler does otherwise.
    virtual bool capturesPointer() const = 0;
    // Off leaves the pointer to the window's own events.
    void setPointerCapture(bool on) { _pointerCapture = on; }

    void setView(QQuickItem* view) { _view = view; }
    void setMouseSense(float sense) { _mouseSense = sense; }
    float mouseSense() const { return _mouseSense; }

protected:
    QQuickItem* _view = nullptr;
    float _mouseSense = 1.0f;
    bool _pointerCapture = true;
};

} // namespace Core::Events
