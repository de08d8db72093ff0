#include "controllers/QueueController.h"

namespace Controllers {

QueueController::QueueController(Global::Controller* controller, QObject* parent)
    : QObject(parent), _controller(controller)
{
}

} // namespace Controllers
