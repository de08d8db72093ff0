#pragma once

#include "ui/PageID.h"

namespace VtrlUI {

// The page manager's owner, told when the pages exist.
class IPageManagerClient
{
public:
    virtual ~IPageManagerClient() = default;
    virtual void onPMLoaded() = 0;
    virtual void onPageLoaded(VtrlUI::PageID page) = 0;
};

} // namespace VtrlUI
