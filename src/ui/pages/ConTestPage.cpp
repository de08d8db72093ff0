#include "ui/pages/ConTestPage.h"

namespace VtrlUI::Pages {

ConTestPage::ConTestPage(PageManager* manager, const PageData& data)
    : Page(manager, data,
           PageDescriptor(ConTest, QStringLiteral("Connection Test Page"), QStringLiteral("contest.qml"), false))
{
}

} // namespace VtrlUI::Pages
