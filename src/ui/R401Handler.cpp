#include "ui/R401Handler.h"

#include "base/CrossThread.h"
#include "controller/Controller.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"

namespace VtrlUI {

R401Handler::R401Handler(Global::Controller* controller, PageManager* pages, ModalDialogs* modals)
    : QObject(pages),
      _controller(controller),
      _pages(pages),
      _modals(modals)
{
}

void R401Handler::performLogout()
{
    // The service has refused the session already: signed out here whatever its sign-out
    // request answers, and a refusal met by that request joins this sign-out.
    if (_controller)
        _controller->logout(true);
    CrossThread::post(this, [this] {
        if (_modals)
            _modals->dropNextDialog();
        _pages->showPage(Login);
    });
}

} // namespace VtrlUI
