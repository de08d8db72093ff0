/*
 * Holds the device lists, the chosen devices and the drop rate for QML. A list model is made for
 * each direction at construction, so both lists exist, though empty, before anything is filled in.
 */
#include "view/AudioModel.h"

#include "view/AudioDevicesModel.h"

namespace VtrlUI {

AudioModel::AudioModel(QObject* parent)
    : QObject(parent),
      _audioInDevices(new AudioDevicesModel(this)),
      _audioOutDevices(new AudioDevicesModel(this))
{
}

void AudioModel::setAudioInDevices(QObject* value)
{
    // Only the pointer changes hands. The list made in the constructor remains a child of this
    // object and lives on until its parent goes.
    _audioInDevices = value;
    emit audioInDevicesChanged(value);
}

void AudioModel::setAudioOutDevices(QObject* value)
{
    _audioOutDevices = value;
    emit audioOutDevicesChanged(value);
}

void AudioModel::setAudioTester(QObject* value)
{
    _audioTester = value;
    emit audioTesterChanged(value);
}

void AudioModel::setCurrAudioOut(int value)
{
    _currAudioOut = value;
    emit currAudioOutChanged(value);
}

void AudioModel::setCurrAudioIn(int value)
{
    _currAudioIn = value;
    emit currAudioInChanged(value);
}

void AudioModel::setAudioDropRate(const QString& value)
{
    _audioDropRate = value;
    emit audioDropRateChanged(value);
}

} // namespace VtrlUI
