#pragma once

#include <QNetworkDiskCache>

namespace Global {

// The disk cache of the QML side's network requests.
class NACache : public QNetworkDiskCache
{
    Q_OBJECT
public:
    using QNetworkDiskCache::QNetworkDiskCache;
};

} // namespace Global
