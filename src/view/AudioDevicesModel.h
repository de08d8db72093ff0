#pragma once

#include "view/vanstore/ModelResetGuard.h"

#include <QAbstractListModel>

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace VtrlUI {

// A list of audio devices (index, name) for the device menus. Filled from any thread; the
// rows change on the model's own, and only when the list really changed.
class AudioDevicesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using Device = std::pair<unsigned, std::string>;
    enum Role { DeviceIndexRole = Qt::UserRole + 1, NameRole };

    explicit AudioDevicesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    Q_INVOKABLE int count() const { return rowCount(); }

    void updateDevices(const std::vector<Device>& devices);

signals:
    void needUpdateData();

private:
    friend class Core::View::Vanstore::ModelResetGuard<AudioDevicesModel>;

    void _apply();

    std::vector<Device> _shown;
    std::vector<Device> _pending;
    std::mutex _mutex;
    std::atomic<bool> _resetting{false};
};

} // namespace VtrlUI
