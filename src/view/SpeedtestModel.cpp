/*
 * Implements the connection-test values as store-then-emit setters and creates the list of pings
 * they belong with. The list is a child of this model, so both are destroyed together.
 */
#include "view/SpeedtestModel.h"

#include "view/PingsModel.h"

namespace VtrlUI {

SpeedtestModel::SpeedtestModel(QObject* parent)
    : QObject(parent),
      _pings(new Core::View::PingsModel(this))
{
}

QObject* SpeedtestModel::pings() const
{
    // Needs the full PingsModel type to convert to QObject*, which is why it is defined here and
    // not in the header.
    return _pings;
}

void SpeedtestModel::setConTestPing(const QString& value)
{
    _conTestPing = value;
    emit conTestPingChanged(value);
}

void SpeedtestModel::setConTestBandwidth(const QString& value)
{
    _conTestBandwidth = value;
    emit conTestBandwidthChanged(value);
}

void SpeedtestModel::setSessionPing(float value)
{
    _sessionPing = value;
    emit sessionPingChanged(value);
}

void SpeedtestModel::setSpeedTest(int value)
{
    _speedTest = value;
    emit speedTestChanged(value);
}

void SpeedtestModel::setMaxBitRate(int value)
{
    _maxBitRate = value;
    emit maxBitRateChanged(value);
}

// Changes the flag only: earlier results and the rows of the ping list stay until they are set or
// cleared separately.
void SpeedtestModel::setConTestRunning(bool value)
{
    _conTestRunning = value;
    emit conTestRunningChanged(value);
}

} // namespace VtrlUI
