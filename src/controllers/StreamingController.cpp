#include "controllers/StreamingController.h"

namespace Controllers {

StreamingController::StreamingController(Global::Controller* controller, QObject* parent)
    : QObject(parent), _controller(controller)
{
}

} // namespace Controllers
