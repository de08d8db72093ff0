#include "view/UpdaterModel.h"

namespace VtrlUI {

UpdaterModel::UpdaterModel(QObject* parent)
    : QObject(parent)
{
}

void UpdaterModel::setForceUpdate(bool value)
{
    _forceUpdate = value;
    emit forceUpdateChanged(value);
}

} // namespace VtrlUI
