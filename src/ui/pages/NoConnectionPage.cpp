#include "ui/pages/NoConnectionPage.h"

namespace VtrlUI::Pages {

NoConnectionPage::NoConnectionPage(PageManager* manager, const PageData& data)
    : Page(manager, data,
           PageDescriptor(NoConnection, QStringLiteral("No Connection Page"), QStringLiteral("noconnect.qml"), false))
{
}

} // namespace VtrlUI::Pages
