#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of the connection test.
class ConTestPage : public Page
{
    Q_OBJECT
public:
    ConTestPage(PageManager* manager, const PageData& data);
};

} // namespace VtrlUI::Pages
