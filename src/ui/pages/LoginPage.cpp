#include "ui/pages/LoginPage.h"

namespace VtrlUI::Pages {

LoginPage::LoginPage(PageManager* manager, const PageData& data)
    : Page(manager, data, PageDescriptor(Login, QStringLiteral("Login Page"), QStringLiteral("login.qml"), true))
{
}

} // namespace VtrlUI::Pages
