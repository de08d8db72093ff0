#pragma once

#include "view/IControllerReceiver.h"

namespace VtrlUI::Navigation {

class INavigationSender;

// Routes navigation to the sender of the current work mode: 0 dialogs and overlays, 1 pages.
// Game controllers reach it through receive, on their own thread.
class INavigationController : public Core::Events::IControllerReceiver
{
public:
    using WorkMode = int;

    virtual ~INavigationController() = default;
    virtual bool addNavigationSender(WorkMode mode, INavigationSender* sender) = 0;
    virtual bool selectNavigationWorkMode(WorkMode mode) = 0;
    // Remembers the current mode, then selects the given one.
    virtual bool pushWorkMode(WorkMode mode) = 0;
    // Returns to the mode remembered last; false when none is.
    virtual bool popWorkMode() = 0;
    virtual WorkMode workMode() const = 0;
};

} // namespace VtrlUI::Navigation
