#include "ui/pages/UserPage.h"

namespace VtrlUI::Pages {

UserPage::UserPage(PageManager* manager, const PageData& data)
    : Page(manager, data, PageDescriptor(User, QStringLiteral("User Page"), QStringLiteral("user.qml"), false))
{
}

} // namespace VtrlUI::Pages
