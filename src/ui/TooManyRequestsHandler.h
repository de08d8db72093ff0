#pragma once

#include "cloud/actions/ITooManyRequestsHandler.h"

namespace Global {
class Controller;
}

namespace VtrlUI {

class ModalDialogs;

// The service answered 429: every full-window dialog goes and the generic dialog says
// "Too many requests!".
class TooManyRequestsHandler : public Cloud::Actions::ITooManyRequestsHandler
{
public:
    TooManyRequestsHandler(Global::Controller* controller, ModalDialogs* dialogs);

    // Any thread; the effect takes place on the dialog's (the GUI) thread, in the order of
    // the calls.
    void showTooManyRequests() override;

private:
    Global::Controller* _controller;
    ModalDialogs* _dialogs;
};

} // namespace VtrlUI
