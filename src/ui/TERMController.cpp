#include "ui/TERMController.h"

namespace VtrlUI {

TERMController::TERMController(PageManager* pageManager, Global::Controller* controller, QObject* parent)
    : QObject(parent),
      _pageManager(pageManager),
      _controller(controller)
{
}

} // namespace VtrlUI
