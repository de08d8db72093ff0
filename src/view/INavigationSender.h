#pragma once

#include "view/Navigation.h"

namespace VtrlUI::Navigation {

// Where the navigation actions of one work mode go.
class INavigationSender
{
public:
    virtual ~INavigationSender() = default;
    virtual bool sendNavigationAction(const Action& action) = 0;
};

} // namespace VtrlUI::Navigation
