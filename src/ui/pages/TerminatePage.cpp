#include "ui/pages/TerminatePage.h"

namespace VtrlUI::Pages {

TerminatePage::TerminatePage(PageManager* manager, const PageData& data)
    : Page(manager, data,
           PageDescriptor(Terminate, QStringLiteral("Terminate Page"), QStringLiteral("terminate.qml"), false))
{
}

} // namespace VtrlUI::Pages
