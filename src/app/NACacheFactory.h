#pragma once

#include <QQmlNetworkAccessManagerFactory>

namespace Global {

// Gives the QML engine its network access managers, each with the shared disk cache.
class NACacheFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager* create(QObject* parent) override;

    static constexpr int cTransferTimeoutMs = 5000;
    static constexpr qint64 cMaxCacheBytes = 300000000;
};

} // namespace Global
