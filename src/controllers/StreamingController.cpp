#include "controllers/StreamingController.h"

namespace Controllers {

StreamingController::StreamingController(Global::IController* controller, QObject* parent)
    : QObject(parent),
      _controller(controller)
{
}

} // namespace Controllers
