#pragma once

#include "cloud/actions/IR401Handler.h"

#include <QObject>

namespace Global {
class Controller;
}

namespace VtrlUI {

class ModalDialogs;
class PageManager;

// The service refused to renew the session: sign the user out and show the login page.
class R401Handler : public QObject, public Cloud::Actions::IR401Handler
{
    Q_OBJECT
public:
    R401Handler(Global::Controller* controller, PageManager* pages, ModalDialogs* modals);

    // Any thread. The sign-out runs on the caller's thread (it may wait for the service),
    // the page change on the GUI thread, where the refused request's own error dialog,
    // which follows, is dropped.
    void performLogout() override;

private:
    Global::Controller* _controller;
    PageManager* _pages;
    ModalDialogs* _modals;
};

} // namespace VtrlUI
