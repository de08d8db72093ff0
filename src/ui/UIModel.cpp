#include "ui/UIModel.h"

#include "ui/SettingsModel.h"

namespace VtrlUI {

UIModel::UIModel(QObject* parent)
    : QObject(parent)
{
}

void UIModel::setSettingsModel(SettingsModel* model)
{
    _settingsModel = model;
    emit settingsModelChanged();
}

void UIModel::setIsTablet(bool value)
{
    _isTablet = value;
    emit isTabletChanged(value);
}

} // namespace VtrlUI
