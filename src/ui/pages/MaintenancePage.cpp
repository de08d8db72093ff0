#include "ui/pages/MaintenancePage.h"

namespace VtrlUI::Pages {

MaintenancePage::MaintenancePage(PageManager* manager, const PageData& data)
    : Page(manager, data,
           PageDescriptor(Maintenance, QStringLiteral("Maintenance Page"), QStringLiteral("maintenance.qml"), false))
{
}

} // namespace VtrlUI::Pages
