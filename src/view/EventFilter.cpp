#include "view/EventFilter.h"

#include "view/IAppEventHandler.h"
#include "view/QueueModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"

#include <QKeyEvent>

namespace Global {

EventFilter::EventFilter(IAppEventHandler* handler, VtrlUI::UIModel* model, QObject* window, QObject* parent)
    : QObject(parent),
      _handler(handler),
      _window(window),
      _model(model)
{
}

// True when the event is consumed here.
bool EventFilter::queueScreenReaction(QObject* watched, QEvent* event)
{
    VtrlUI::QueueModel* queue = _model ? _model->queueModel() : nullptr;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat() || !queue)
            return false;
        if (key->key() == Qt::Key_Escape && queue->looking()) {
            queue->setLeaveVisible(!queue->leaveVisible());
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && queue->leaveVisible()) {
            emit queue->requestDequeue();
            return true;
        }
        return false;
    }
    case QEvent::MouseMove:
        if (_model && _model->controllerUsed())
            _model->setControllerUsed(false);
        return false;
    // An item taking the focus inside the window (a text field) is no news for the queue.
    case QEvent::FocusIn:
        if (queue && watched == _window)
            emit queue->focusIn();
        return false;
    case QEvent::FocusOut:
        if (queue && watched == _window)
            emit queue->focusOut();
        return false;
    default:
        return false;
    }
}

bool EventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (queueScreenReaction(watched, event))
        return true;
    const bool isClose = event->type() == QEvent::Close && watched == _target && _target;
    const bool streaming = _model && _model->streamModel() && _model->streamModel()->streamStarted();
    if (isClose && !streaming && _model) {
        emit _model->requestHideWindow();
        event->ignore();
        return true;
    }
    const bool consumed = _enabled && watched == _target && _handler && _handler->handleEvent(watched, event);
    // A stream is never ended by the window closing under it: with forwarding paused
    // (a dialog is open) the close still becomes the exit question.
    if (isClose && streaming && !consumed) {
        emit exitRequested();
        event->ignore();
        return true;
    }
    return consumed;
}

} // namespace Global
