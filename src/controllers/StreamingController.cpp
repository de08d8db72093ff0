#include "controllers/StreamingController.h"

namespace Controllers {

StreamingController::StreamingController(Global::IController* controller, QObject* parent)
    : QObject(parent),
      _controller(controller)
{
}

void StreamingController::toggleMicByShortcut()
{
    _micMuted = !_micMuted;
    emit micToggledByShortcut(_micMuted);
}

} // namespace Controllers
