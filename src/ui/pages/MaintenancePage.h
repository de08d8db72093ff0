#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of the service's maintenance notice.
class MaintenancePage : public Page
{
    Q_OBJECT
public:
    MaintenancePage(PageManager* manager, const PageData& data);
};

} // namespace VtrlUI::Pages
