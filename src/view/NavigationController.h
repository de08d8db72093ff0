#pragma once

#include "view/INavigationController.h"

#include <atomic>
#include <deque>
#include <map>

namespace VtrlUI::Navigation {

struct Action;

// The one navigation controller of the application; senders are not owned.
class NavigationController : public INavigationController
{
public:
    bool addNavigationSender(WorkMode mode, INavigationSender* sender) override;
    bool selectNavigationWorkMode(WorkMode mode) override;
    bool pushWorkMode(WorkMode mode) override;
    bool popWorkMode() override;
    WorkMode workMode() const override { return _mode; }
    // A raw controller event as a navigation action for the current sender.
    void receive(int type, int code, int value) override;

    INavigationSender* currentSender() const { return _current.load(); }
    // Hands the action to the current sender; false without one.
    bool dispatch(const Action& action);

private:
    std::map<WorkMode, INavigationSender*> _senders;
    std::deque<WorkMode> _stack;
    // Read by receive on the game-controller thread.
    std::atomic<INavigationSender*> _current{nullptr};
    WorkMode _mode = 1;
};

} // namespace VtrlUI::Navigation
