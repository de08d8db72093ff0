#pragma once

#include "ui/Page.h"

namespace VtrlUI::Pages {

// The page of the running stream and its overlay.
class StreamingPage : public Page
{
    Q_OBJECT
public:
    StreamingPage(PageManager* manager, const PageData& data);
};

} // namespace VtrlUI::Pages
