#pragma once

#include <QNetworkAccessManager>

namespace Global {

// The QML side's network access: every request carries the client's User-Agent and
// nothing else the caller set.
class NAManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    using QNetworkAccessManager::QNetworkAccessManager;

    static const QByteArray& userAgent();

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;
};

} // namespace Global
