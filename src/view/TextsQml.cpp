#include "view/TextsQml.h"

#include "base/GTexts.h"

#include <QQmlEngine>

namespace VtrlUI {

void registerTextsSingleton()
{
    qmlRegisterSingletonType<GTexts>("GTexts", 1, 0, "GTexts", [](QQmlEngine*, QJSEngine*) -> QObject* {
        // The engine owns its view. The texts are static; only the switch signal must reach it.
        auto* view = new GTexts;
        if (GTexts* table = TextsManager::_gTexts)
            QObject::connect(table, &GTexts::textsChanged, view, &GTexts::textsChanged);
        return view;
    });
}

} // namespace VtrlUI
