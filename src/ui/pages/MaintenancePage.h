#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of the service's maintenance notice.
class MaintenancePage : public Page
{
    Q_OBJECT
public:
    MaintenancePage(PageManager* manager, const PageData& data);

    // Asks for the account again: home when the service answers, the login page when the
    // sign-in is no longer valid, this page otherwise.
    Q_INVOKABLE void reconnect();
};

} // namespace VtrlUI::Pages
