#pragma once

#include <QObject>

namespace VtrlUI {
class UIModel;
}

namespace Global {

class IAppEventHandler;

// Sees every event of the application first: the queue screen's keys, pointer moves and
// the main window's own focus changes (never an item's inside it), the main window's close
// outside a stream, and, while enabled, the main window's events for the remote machine.
class EventFilter : public QObject
{
    Q_OBJECT
public:
    EventFilter(IAppEventHandler* handler, VtrlUI::UIModel* model, QObject* window, QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    void enable(bool on) { _enabled = on; }
    bool enabled() const { return _enabled; }
    void setTarget(QObject* target) { _target = target; }

signals:
    // The main window was closed during a stream and nobody else took it.
    void exitRequested();

private:
    bool queueScreenReaction(QObject* watched, QEvent* event);

    IAppEventHandler* _handler;
    QObject* _window;
    bool _enabled = false;
    QObject* _target = nullptr;
    VtrlUI::UIModel* _model;
};

} // namespace Global
