#include "view/QueueModel.h"

namespace VtrlUI {

QueueModel::QueueModel(QObject* parent)
    : QObject(parent)
{
}

void QueueModel::setLooking(bool value)
{
    _looking = value;
    emit lookingChanged(value);
}

void QueueModel::setLeaveVisible(bool value)
{
    _leaveVisible = value;
    emit leaveVisibleChanged(value);
}

} // namespace VtrlUI
