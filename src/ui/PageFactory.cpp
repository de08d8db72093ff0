/*
 * Maps page ids to functions that build the page objects. create looks up the id, builds the page,
 * ties the caller's callback to the page's created signal and then asks for the QML side. The
 * caller owns the returned page; the factory keeps no pointer to it.
 */
#include "ui/PageFactory.h"

#include "ui/Page.h"
#include "ui/pages/ConTestPage.h"
#include "ui/pages/GamePage.h"
#include "ui/pages/HomePage.h"
#include "ui/pages/LoginPage.h"
#include "ui/pages/MaintenancePage.h"
#include "ui/pages/NoConnectionPage.h"
#include "ui/pages/StreamingPage.h"
#include "ui/pages/TerminatePage.h"
#include "ui/pages/UserPage.h"

#include <QQmlEngine>

namespace VtrlUI {

namespace {

// A page class registered through this needs a constructor that takes the manager and the page
// data.
template <typename PageClass>
PageFactory::Creator creator()
{
    return [](PageManager* manager, const PageData& data) { return std::make_unique<PageClass>(manager, data); };
}

} // namespace

PageFactory::PageFactory(PageManager* manager, const PageData& data)
    : _manager(manager),
      _data(data),
      _creators{
          {Login, creator<Pages::LoginPage>()},
          {Home, creator<Pages::HomePage>()},
          {Streaming, creator<Pages::StreamingPage>()},
          {Game, creator<Pages::GamePage>()},
          {ConTest, creator<Pages::ConTestPage>()},
          {User, creator<Pages::UserPage>()},
          {NoConnection, creator<Pages::NoConnectionPage>()},
          {Terminate, creator<Pages::TerminatePage>()},
          {Maintenance, creator<Pages::MaintenancePage>()},
      }
{
}

bool PageFactory::canCreate(PageID id) const
{
    return _creators.count(id) != 0;
}

std::vector<PageID> PageFactory::availablePages() const
{
    std::vector<PageID> ids;
    for (const auto& entry : _creators)
        ids.push_back(entry.first);
    return ids;
}

std::unique_ptr<Page> PageFactory::create(PageID id, const std::function<void(Page*)>& onCreated) const
{
    const auto found = _creators.find(id);
    if (found == _creators.end())
        return nullptr;
    std::unique_ptr<Page> page = found->second(_manager, _data);
    QQmlEngine::setObjectOwnership(page.get(), QQmlEngine::CppOwnership);
    if (onCreated) {
        // Direct: the progress step runs inside the page's afterCreate.
        auto connection = std::make_shared<QMetaObject::Connection>();
        Page* made = page.get();
        *connection = QObject::connect(
            made, &Page::created, made,
            [connection, onCreated, made] {
                // The handle exists only once connect has returned, so the slot reaches it through
                // the shared holder. Disconnecting first keeps onCreated to one run even if
                // created is emitted again.
                QObject::disconnect(*connection);
                onCreated(made);
            },
            Qt::DirectConnection);
    }
    // Comes after the connect, because a QML side built at once may emit created within this call,
    // before the page is returned.
    page->createQmlPage();
    return page;
}

} // namespace VtrlUI
