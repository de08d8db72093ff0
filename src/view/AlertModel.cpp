/*
 * Stores what the toast shows; each setter assigns first, then signals, so a listener reading back
 * sees the new value.
 */
#include "view/AlertModel.h"

namespace VtrlUI {

AlertModel::AlertModel(QObject* parent)
    : QObject(parent)
{
}

void AlertModel::setAlertVisible(bool value)
{
    _alertVisible = value;
    emit alertVisibleChanged(value);
}

void AlertModel::setType(const QString& value)
{
    _type = value;
    emit typeChanged(value);
}

void AlertModel::setDescription(const QString& value)
{
    _description = value;
    emit descriptionChanged(value);
}

} // namespace VtrlUI
