#pragma once

#include "common/Wait.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QQuickWindow>

#include <functional>

namespace TestEnv {

// The frames a window swaps because of what a test does. The run's X server is shared and
// has no window manager: another test's window that closes over this one exposes it, one that
// takes the keyboard focus deactivates it, a pointer or keys another test drives reach it, and
// the frames drawn for those are not the test's. A count during which the window met any of
// that is spoilt, and the step is taken again. How often that happens depends on how many
// windows the run has open at once, so the tries are bounded by time, not by a count.
class FrameCount : public QObject
{
public:
    explicit FrameCount(QQuickWindow& window)
    {
        window.installEventFilter(this);
        connect(&window, &QQuickWindow::frameSwapped, this, [this] { ++_swaps; });
    }

    // The frames the step causes, counted until settleMs after it; -1 when every try was
    // spoilt. The step must be one that can be taken again.
    int of(const std::function<void()>& step, int settleMs)
    {
        QElapsedTimer trying;
        trying.start();
        while (!trying.hasExpired(cTryForMs)) {
            _swaps = 0;
            _spoilers = 0;
            step();
            settle(settleMs);
            if (_spoilers == 0)
                return _swaps;
        }
        return -1;
    }

    // The frames swapped over a while with nothing done, after a quiet lead in which the
    // window met nothing either (what it met just before would draw into the count).
    int whileIdle(int ms)
    {
        QElapsedTimer trying;
        trying.start();
        while (!trying.hasExpired(cTryForMs)) {
            _spoilers = 0;
            settle(cLeadMs);
            _swaps = 0;
            settle(ms);
            if (_spoilers == 0)
                return _swaps;
        }
        return -1;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Expose:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            ++_spoilers;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int cLeadMs = 300;
    static constexpr qint64 cTryForMs = 20000;

    int _swaps = 0;
    int _spoilers = 0;
};

} // namespace TestEnv
