/*
 * Builds the queue controller, hands it its links and port, and closes it again. The links copy
 * the streaming and audio pointers at that moment, so both must be set before the setup runs;
 * closing without a queue does nothing.
 */
#include "controller/Controller.h"

#include "base/Settings.h"
#include "controllers/QueueController.h"
#include "view/UIModel.h"

#include <QQuickWindow>

namespace Global {

void Controller::_initQueue()
{
    _queue = new Controllers::QueueController(this, _sender.get(), this);
    Controllers::QueueController::Links links;
    links.streaming = _streaming;
    links.audio = _audioCtrl;
    links.user = theUser();
    links.mainWindowActive = [this] { return mainWindowIsActive(); };
    // Signing out blocks on the service: never on the GUI thread.
    links.signOut = [this] { _startTask([this] { logout(true); }); };
    _queue->setLinks(links);
    // Read, changed and written back, so the other timings keep their values.
    Controllers::QueueController::Timings timings = _queue->timings();
    timings.port = std::to_string(settings()->queuePort());
    _queue->setTimings(timings);
    _queue->init();
}

void Controller::_closeQueue()
{
    if (!_queue)
        return;
    _queue->shutdown();
    _queue->stopQueueWS(true);
}

} // namespace Global
