#pragma once

#include "view/INavigationSender.h"
#include "view/Navigation.h"

#include <QObject>

namespace VtrlUI {

// The navigation sender of the dialogs and overlays (work mode 0): turns actions into
// signals that QML handles.
class NavigationManager : public QObject, public Navigation::INavigationSender
{
    Q_OBJECT
public:
    explicit NavigationManager(QObject* parent = nullptr);

    bool sendNavigationAction(const Navigation::Action& action) override;

signals:
    void navigationAction(VtrlUI::Navigation::ActionType button, bool state);
    void navigationMove(VtrlUI::Navigation::MoveDirection direction);
};

} // namespace VtrlUI
