#pragma once

#include <QObject>

namespace Global {
class Controller;
}

namespace VtrlUI {

class PageManager;

// The session-end panel's controller ("termCtrl").
class TERMController : public QObject
{
    Q_OBJECT
public:
    TERMController(PageManager* pageManager, Global::Controller* controller, QObject* parent = nullptr);

    PageManager* pageManager() const { return _pageManager; }
    Global::Controller* controller() const { return _controller; }

private:
    PageManager* _pageManager;
    Global::Controller* _controller;
};

} // namespace VtrlUI
