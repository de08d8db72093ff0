#include "controller/Controller.h"

#include "base/CrossThread.h"
#include "controllers/SysTrayController.h"

namespace Global {

// Sign-ins complete on pool threads; the tray and its menu belong to the GUI thread. A post
// to a tray already gone is dropped with it.
void Controller::_setTrayLoginState(bool signedIn)
{
    Controllers::SysTrayController* tray = _sysTray;
    CrossThread::post(tray, [tray, signedIn] { tray->setLoginState(signedIn); });
}

} // namespace Global
