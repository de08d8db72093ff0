#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of the notice that the service cannot be reached.
class NoConnectionPage : public Page
{
    Q_OBJECT
public:
    NoConnectionPage(PageManager* manager, const PageData& data);

    // Home once the machine reaches the internet again; this page otherwise.
    Q_INVOKABLE void reconnect();
};

} // namespace VtrlUI::Pages
