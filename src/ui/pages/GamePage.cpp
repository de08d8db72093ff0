#include "ui/pages/GamePage.h"

namespace VtrlUI::Pages {

GamePage::GamePage(PageManager* manager, const PageData& data)
    : Page(manager, data, PageDescriptor(Game, QStringLiteral("Game Page"), QStringLiteral("game.qml"), false))
{
}

} // namespace VtrlUI::Pages
