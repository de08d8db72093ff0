/*
 * Implements the setters behind the queue dialog's properties. Each one writes its field first and
 * then emits the new value, so a directly connected slot that reads the property back already sees
 * it. No setter touches another field, so a change of dialog state that involves several
 * properties takes several calls, with a signal after each.
 */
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

void QueueModel::setGameQueueVisible(bool value)
{
    _gameQueueVisible = value;
    emit gameQueueVisibleChanged(value);
}

void QueueModel::setNumberInQueue(int value)
{
    _numberInQueue = value;
    emit numberInQueueChanged(value);
}

// Hours and minutes are stored apart with no carry: 90 minutes must arrive as 1 and 30, since 90
// passed as minutes stays 90.
void QueueModel::setWaitTimeHours(int value)
{
    _waitTimeHours = value;
    emit waitTimeHoursChanged(value);
}

void QueueModel::setWaitTimeMinutes(int value)
{
    _waitTimeMinutes = value;
    emit waitTimeMinutesChanged(value);
}

void QueueModel::setMachineFound(bool value)
{
    _machineFound = value;
    emit machineFoundChanged(value);
}

void QueueModel::setTimesOut(bool value)
{
    _timesOut = value;
    emit timesOutChanged(value);
}

void QueueModel::setOops(bool value)
{
    _oops = value;
    emit oopsChanged(value);
}

void QueueModel::setOopsAdmin(bool value)
{
    _oopsAdmin = value;
    emit oopsAdminChanged(value);
}

// Leaves the oops flag alone; a handler of that flag sees the new reason only if this is called
// first.
void QueueModel::setOopsReason(const QString& value)
{
    _oopsReason = value;
    emit oopsReasonChanged(value);
}

void QueueModel::setLaunchedElsewhere(bool value)
{
    _launchedElsewhere = value;
    emit launchedElsewhereChanged(value);
}

} // namespace VtrlUI
