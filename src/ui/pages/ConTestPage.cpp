/*
 * Starts a speed test through the controller when the page is about to show or a recheck is
 * clicked, and leads back to the home page.
 */
#include "ui/pages/ConTestPage.h"

#include "controller/Controller.h"
#include "ui/PageManager.h"

namespace VtrlUI::Pages {

ConTestPage::ConTestPage(PageManager* manager, const PageData& data)
    : Page(manager, data,
           PageDescriptor(ConTest, QStringLiteral("Connection Test Page"), QStringLiteral("contest.qml"), false))
{
}

void ConTestPage::backClicked()
{
    pageManager()->showPage(Home);
}

void ConTestPage::recheckClicked()
{
    // Without a controller the request is dropped.
    if (controller())
        controller()->runSpeedTest();
}

void ConTestPage::beforeShowImpl()
{
    recheckClicked();
}

} // namespace VtrlUI::Pages
