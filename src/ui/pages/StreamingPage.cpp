#include "ui/pages/StreamingPage.h"

namespace VtrlUI::Pages {

StreamingPage::StreamingPage(PageManager* manager, const PageData& data)
    : Page(manager, data,
           PageDescriptor(Streaming, QStringLiteral("Streaming Page"), QStringLiteral("streaming_Mac.qml"), false))
{
}

} // namespace VtrlUI::Pages
