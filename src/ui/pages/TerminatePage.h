#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of the end of a session.
class TerminatePage : public Page
{
    Q_OBJECT
public:
    TerminatePage(PageManager* manager, const PageData& data);
};

} // namespace VtrlUI::Pages
