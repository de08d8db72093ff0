#include "ui/PageManager.h"

#include "ui/IPageManagerClient.h"

namespace VtrlUI {

PageManager::PageManager(Global::Conf* conf, Global::Controller* controller, Platform::IPlatform* platform,
                         ModalDialogs* modals, QObject* parent)
    : QObject(parent),
      _conf(conf),
      _controller(controller),
      _platform(platform),
      _modals(modals)
{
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
    if (_client)
        _client->onPMLoaded();
}

bool PageManager::sendNavigationAction(const Navigation::Action&)
{
    return false;
}

} // namespace VtrlUI
