#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of the game library.
class HomePage : public Page
{
    Q_OBJECT
public:
    HomePage(PageManager* manager, const PageData& data);
};

} // namespace VtrlUI::Pages
