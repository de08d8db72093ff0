#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of one game's details.
class GamePage : public Page
{
    Q_OBJECT
public:
    GamePage(PageManager* manager, const PageData& data);
};

} // namespace VtrlUI::Pages
