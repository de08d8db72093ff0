#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of the account and the settings.
class UserPage : public Page
{
    Q_OBJECT
public:
    UserPage(PageManager* manager, const PageData& data);
};

} // namespace VtrlUI::Pages
