#include "ui/pages/HomePage.h"

namespace VtrlUI::Pages {

HomePage::HomePage(PageManager* manager, const PageData& data)
    : Page(manager, data, PageDescriptor(Home, QStringLiteral("Home Page"), QStringLiteral("home.qml"), true))
{
}

} // namespace VtrlUI::Pages
