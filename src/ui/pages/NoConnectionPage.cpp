/*
 * Leaves the notice for the home page when the platform reports an internet connection; with no
 * platform object or no connection the call changes nothing.
 */
#include "ui/pages/NoConnectionPage.h"

#include "platform/IPlatform.h"
#include "ui/PageManager.h"

namespace VtrlUI::Pages {

NoConnectionPage::NoConnectionPage(PageManager* manager, const PageData& data)
    : Page(manager, data,
           PageDescriptor(NoConnection, QStringLiteral("No Connection Page"), QStringLiteral("noconnect.qml"), false))
{
}

void NoConnectionPage::reconnect()
{
    if (platform() && platform()->checkInternetConnection())
        pageManager()->showPage(Home);
}

} // namespace VtrlUI::Pages
