/*
 * Rebuilds each request from its URL alone, so headers and attributes set by the caller are
 * dropped, and adds one User-Agent made on first use.
 */
#include "app/NAManager.h"

#include "base/AppInfo.h"

#include <QNetworkRequest>

namespace Global {

const QByteArray& NAManager::userAgent()
{
    static const QByteArray cUserAgent = QString::fromStdString(AppInfo::UserAgent("")).toLatin1();
    return cUserAgent;
}

QNetworkReply* NAManager::createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData)
{
    QNetworkRequest plain(request.url());
    plain.setRawHeader("User-Agent", userAgent());
    return QNetworkAccessManager::createRequest(op, plain, outgoingData);
}

} // namespace Global
