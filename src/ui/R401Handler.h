#pragma once

#include "cloud/actions/IR401Handler.h"

#include <QObject>

namespace Global {
class Controller;
}

namespace VtrlUI {

class PageManager;

// The service refused to renew the session: sign the user out and show the login page.
class R401Handler : public QObject, public Cloud::Actions::IR401Handler
{
    Q_OBJECT
public:
    R401Handler(Global::Controller* controller, PageManager* pages);

    // Any thread. The sign-out runs on the caller's thread (it may wait for the service),
    // the page change on the GUI thread.
    void performLogout() override;

private:
    Global::Controller* _controller;
    PageManager* _pages;
};

} // namespace VtrlUI
