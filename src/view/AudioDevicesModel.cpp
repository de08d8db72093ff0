/*
 * Carries a device list from a calling thread to the thread the model lives on. updateDevices
 * stores a copy and signals; the queued connection then runs _apply, which alone changes the rows
 * that views read.
 */
#include "view/AudioDevicesModel.h"

namespace VtrlUI {

AudioDevicesModel::AudioDevicesModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Queued even for a call on the model's own thread, so updateDevices returns before the rows
    // change.
    connect(this, &AudioDevicesModel::needUpdateData, this, &AudioDevicesModel::_apply, Qt::QueuedConnection);
}

int AudioDevicesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || _resetting.load())
        return 0;
    return static_cast<int>(_shown.size());
}

QVariant AudioDevicesModel::data(const QModelIndex& index, int role) const
{
    if (_resetting.load() || !index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(_shown.size()))
        return {};
    const Device& device = _shown[static_cast<size_t>(index.row())];
    switch (role) {
    case DeviceIndexRole:
        return device.first;
    case NameRole:
        return QString::fromStdString(device.second);
    default:
        return {};
    }
}

QHash<int, QByteArray> AudioDevicesModel::roleNames() const
{
    return {{DeviceIndexRole, "deviceIndex"}, {NameRole, "name"}};
}

void AudioDevicesModel::updateDevices(const std::vector<Device>& devices)
{
    {
        std::lock_guard<std::mutex> guard(_mutex);
        _pending = devices;
    }
    emit needUpdateData();
}

// A menu open on the list keeps its place while the devices stay the same.
void AudioDevicesModel::_apply()
{
    std::vector<Device> pending;
    {
        std::lock_guard<std::mutex> guard(_mutex);
        // Copied, not moved: several _apply calls may be waiting. After lists A and B in quick
        // succession, the first shows B and the second finds B equal and stops.
        pending = _pending;
    }
    if (pending == _shown)
        return;
    Core::View::Vanstore::ModelResetGuard<AudioDevicesModel> guard(this, _resetting, "AudioDevicesModel");
    _shown = std::move(pending);
}

} // namespace VtrlUI
