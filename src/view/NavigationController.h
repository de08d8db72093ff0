#pragma once

#include "view/IMapper.h"
#include "view/INavigationController.h"

#include <QObject>

#include <deque>
#include <map>
#include <memory>

namespace VtrlUI::Navigation {

struct Action;

// The one navigation controller of the application; senders are not owned. Made on the GUI
// thread, where the work modes change and the senders are called; receive maps on the
// game-controller thread and hands the action over, in the order of the events.
class NavigationController : public INavigationController
{
public:
    NavigationController();

    bool addNavigationSender(WorkMode mode, INavigationSender* sender) override;
    bool selectNavigationWorkMode(WorkMode mode) override;
    // Remembers the current mode only when the given one could be selected, so every pop
    // matches a push that took effect.
    bool pushWorkMode(WorkMode mode) override;
    bool popWorkMode() override;
    WorkMode workMode() const override { return _mode; }
    void receive(int type, int code, int value) override;

    INavigationSender* currentSender() const { return _current; }
    std::size_t stackDepth() const { return _stack.size(); }
    // GUI thread: hands the action to the current sender; false without one.
    bool dispatch(const Action& action);

private:
    std::unique_ptr<IMapper> _mapper;
    std::map<WorkMode, INavigationSender*> _senders;
    std::deque<WorkMode> _stack;
    INavigationSender* _current = nullptr;
    WorkMode _mode = 1;
    // Lives on the GUI thread: receive posts the actions to it.
    QObject _gui;
};

} // namespace VtrlUI::Navigation
