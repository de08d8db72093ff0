#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of the notice that the service cannot be reached.
class NoConnectionPage : public Page
{
    Q_OBJECT
public:
    NoConnectionPage(PageManager* manager, const PageData& data);
};

} // namespace VtrlUI::Pages
