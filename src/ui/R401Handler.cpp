#include "ui/R401Handler.h"

#include "base/CrossThread.h"
#include "controller/Controller.h"
#include "ui/PageManager.h"

namespace VtrlUI {

R401Handler::R401Handler(Global::Controller* controller, PageManager* pages)
    : QObject(pages),
      _controller(controller),
      _pages(pages)
{
}

void R401Handler::performLogout()
{
    if (_controller)
        _controller->logout();
    CrossThread::post(this, [this] { _pages->showPage(Login); });
}

} // namespace VtrlUI
