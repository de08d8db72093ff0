#include "ui/PageManager.h"

#include "cloud/actions/ActionBase.h"
#include "ui/IPageManagerClient.h"
#include "ui/MaintenanceHandler.h"
#include "ui/R401Handler.h"
#include "ui/TooManyRequestsHandler.h"

namespace VtrlUI {

PageManager::PageManager(Global::Conf* conf, Global::Controller* controller, Platform::IPlatform* platform,
                         ModalDialogs* modals, QObject* parent)
    : QObject(parent),
      _conf(conf),
      _controller(controller),
      _platform(platform),
      _modals(modals),
      _r401Handler(new R401Handler(controller, this, modals)),
      _maintenanceHandler(new MaintenanceHandler(controller, this)),
      _tooManyRequestsHandler(modals ? std::make_unique<TooManyRequestsHandler>(controller, modals) : nullptr)
{
    Cloud::Actions::ActionBase::setR401Handler(_r401Handler);
    Cloud::Actions::ActionBase::setMaintenanceHandler(_maintenanceHandler);
    Cloud::Actions::ActionBase::setTooManyRequestsHandler(_tooManyRequestsHandler.get());
}

PageManager::~PageManager()
{
    Cloud::Actions::ActionBase::setR401Handler(nullptr);
    Cloud::Actions::ActionBase::setMaintenanceHandler(nullptr);
    Cloud::Actions::ActionBase::setTooManyRequestsHandler(nullptr);
}

void PageManager::showPage(PageID page)
{
    _currentPage = page;
    emit currentPageChanged(page);
}

void PageManager::qmlShowPage(int page)
{
    showPage(static_cast<PageID>(page));
}

void PageManager::pagesLoaded()
{
    if (_loaded)
        return;
    _loaded = true;
    emit loadProgressChanged(loadProgress());
    if (_client)
        _client->onPMLoaded();
}

bool PageManager::sendNavigationAction(const Navigation::Action&)
{
    return false;
}

} // namespace VtrlUI
