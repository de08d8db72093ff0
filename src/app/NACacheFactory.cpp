#include "app/NACacheFactory.h"

#include "app/NACache.h"
#include "app/NAManager.h"

#include <QDebug>
#include <QStandardPaths>

namespace Global {

// Called from the engine's loader threads too: everything here is per call.
QNetworkAccessManager* NACacheFactory::create(QObject* parent)
{
    auto* manager = new NAManager(parent);
    manager->setTransferTimeout(cTransferTimeoutMs);
    auto* cache = new NACache(parent);
    const QString location = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    qDebug() << "Using network cache location:" << location;
    cache->setCacheDirectory(location);
    cache->setMaximumCacheSize(cMaxCacheBytes);
    manager->setCache(cache);
    return manager;
}

} // namespace Global
