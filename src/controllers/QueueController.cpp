#include "controllers/QueueController.h"

namespace Controllers {

QueueController::QueueController(Global::IController* controller, QObject* parent)
    : QObject(parent),
      _controller(controller)
{
}

} // namespace Controllers
