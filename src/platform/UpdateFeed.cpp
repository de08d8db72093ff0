/*
 * Downloads a channel's update feed into memory over HTTPS and decides whether it offers a newer
 * client. The check sets up its own libcurl handle, adds the extra authorities to the system's,
 * and passes the finished body to evaluate, which needs no network. The extra authorities are the
 * only state that checks share. A mutex guards them, and a check works on the copy it takes just
 * before its transfer.
 */
#include "platform/UpdateFeed.h"

#include "base/AppInfo.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

Q_LOGGING_CATEGORY(updateFeed, "UpdateFeed")

namespace Platform {

namespace {

std::mutex gTrustMutex;
QByteArray gExtraCaPem;

// Lets unique_ptr free the handle on each early return of a check.
struct EasyCleanup
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;

// What the write callback fills: the body, in memory, so no other process or concurrent
// check can see, replace or redirect it.
struct Download
{
    CURL* handle = nullptr;
    QByteArray body;
    // Tells a transfer stopped for size apart from other failures, since libcurl itself reports
    // just a write error.
    bool tooLarge = false;
};

size_t curl_write(char* data, size_t size, size_t count, void* user)
{
    auto* download = static_cast<Download*>(user);
    const size_t bytes = size * count;
    // Counts what really arrives, whatever length the server declared. The sum is 64-bit so it
    // cannot wrap. A body of exactly 1048576 bytes passes, and one byte more ends the transfer.
    // The limit also keeps the int cast below in range.
    if (qint64(download->body.size()) + qint64(bytes) > UpdateFeed::cMaxFeedBytes) {
        download->tooLarge = true;
        return 0; // a short count makes libcurl abort the transfer
    }
    download->body.append(data, int(bytes));
    return bytes;
}

// The repository address comes from settings or the command line; keep credentials and
// query strings out of the log.
QString forLog(const QByteArray& address)
{
    return QUrl::fromEncoded(address).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

QByteArray UpdateFeed::caBundle(CURL* handle, const QByteArray& extraPem)
{
    // An empty result tells the caller to leave libcurl's own CA settings in place.
    if (extraPem.isEmpty())
        return {};
    QByteArray bundle;
    char* systemFile = nullptr;
    // If the system file is unknown or cannot be read, the bundle holds the extra authorities
    // alone.
    if (curl_easy_getinfo(handle, CURLINFO_CAINFO, &systemFile) == CURLE_OK && systemFile) {
        QFile file(QString::fromLocal8Bit(systemFile));
        if (file.open(QIODevice::ReadOnly))
            bundle = file.readAll();
    }
    // The line break keeps the first extra certificate's BEGIN line off the last line of a system
    // file that lacks a final newline.
    bundle.append('\n').append(extraPem);
    return bundle;
}

QString UpdateFeed::packageName()
{
    return QString::fromStdString(AppInfo::AppName());
}

QString UpdateFeed::defaultRepository()
{
    return QString::fromStdString(AppInfo::CompanyWeb()) + QStringLiteral("/macos/client");
}

QString UpdateFeed::channelBase(const QString& repository, bool latest)
{
    return latest ? repository + QStringLiteral("/latest") : repository;
}

QByteArray UpdateFeed::feedAddress(const QString& channelBase)
{
    return (channelBase + QStringLiteral("/Updates.xml")).toLocal8Bit();
}

Version UpdateFeed::clientVersion()
{
    // major * 1e9 + minor * 1e7 + patch * 1e5
    const int v = AppInfo::AppVersionInt();
    // For example, 1020300000 gives 1020300000 / 1000000000 = 1, then 20300000 / 10000000 = 2,
    // then 300000 / 100000 = 3, so version 1.2.3. Anything below 100000 is dropped.
    return Version(v / 1000000000, v % 1000000000 / 10000000, v % 10000000 / 100000);
}

void UpdateFeed::addTrustedCaPem(const QByteArray& pem)
{
    std::lock_guard<std::mutex> lock(gTrustMutex);
    // Blank input and a PEM text already held are ignored, so repeated calls do not grow the
    // store.
    if (pem.trimmed().isEmpty() || gExtraCaPem.contains(pem))
        return;
    gExtraCaPem.append(pem);
    // Ends the block with a newline so that the next one appended starts on its own line.
    if (!gExtraCaPem.endsWith('\n'))
        gExtraCaPem.append('\n');
}

// Each failure returns a default Outcome, which means Failed and no remote version, so a caller
// cannot mistake it for "up to date".
UpdateFeed::Outcome UpdateFeed::check(const QString& channelBase, bool latest, const Version& ours,
                                      const Timeouts& timeouts)
{
    Easy easy(curl_easy_init());
    if (!easy) {
        qCWarning(updateFeed) << "Failed to init CURL";
        return {};
    }
    CURL* handle = easy.get();

    const QByteArray address = feedAddress(channelBase);
    // What the feed says decides what the client installs: only over verified TLS.
    if (QUrl::fromEncoded(address).scheme() != QLatin1String("https")) {
        qCWarning(updateFeed).noquote() << "Refusing an update feed that is not HTTPS:" << forLog(address);
        return {};
    }
    qCDebug(updateFeed).noquote() << "Downloading of Updates.xml:" << forLog(address);

    Download download;
    download.handle = handle;
    // libcurl keeps the pointer, so the buffer must live until the transfer ends. Zeroed, it reads
    // as empty when libcurl has written no detail.
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeouts.totalMs);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    // TLS only, redirects included.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L); // checks run on worker threads
    // Turns HTTP status 400 and above into an error, so a server's error page is not parsed as a
    // feed.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Refuses a declared length over the limit at once. The write callback covers bodies whose
    // length is not declared.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(cMaxFeedBytes));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &curl_write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &download);

    QByteArray extra;
    {
        // Copied under the lock and used outside it, so a slow transfer does not block
        // addTrustedCaPem or other checks.
        std::lock_guard<std::mutex> lock(gTrustMutex);
        extra = gExtraCaPem;
    }
    QByteArray trust = caBundle(handle, extra);
    if (!trust.isEmpty()) {
        curl_blob blob{trust.data(), size_t(trust.size()), CURL_BLOB_COPY};
        curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &blob);
    }

    const CURLcode performed = curl_easy_perform(handle);
    if (performed != CURLE_OK) {
        QString detail;
        if (download.tooLarge)
            detail = QStringLiteral("(feed larger than %1 bytes)").arg(cMaxFeedBytes);
        else if (errorText[0])
            detail = QStringLiteral("(%1)").arg(QString::fromLocal8Bit(errorText));
        qCWarning(updateFeed).noquote() << "Failed to perform CURL operation:" << curl_easy_strerror(performed)
                                        << detail;
        return {};
    }

    curl_off_t length = 0;
    const CURLcode sized = curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (sized != CURLE_OK) {
        qCWarning(updateFeed).noquote() << "Failed to get file size:" << curl_easy_strerror(sized);
        return {};
    }

    return evaluate(download.body, latest, ours);
}

// Works through the matching packages in document order and stops at the first one newer than
// ours. With ours at 1.2.3 and packages 1.2.3 and then a forced 1.3.0, the first is passed over
// and the second gives ForcedUpdate. A feed that does not parse stays Failed.
UpdateFeed::Outcome UpdateFeed::evaluate(const QByteArray& feed, bool latest, const Version& ours)
{
    Outcome outcome;
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(feed, false, &message, &line, &column)) {
        qCWarning(updateFeed).noquote() << "XML Parse error:" << message << "line" << line << column;
        return outcome;
    }

    const QString wanted = packageName();
    const QString ourText = QString::fromStdString(std::string(ours));
    // Finds the elements at any depth below the root, not just its direct children.
    const QDomNodeList packages = document.documentElement().elementsByTagName(QStringLiteral("PackageUpdate"));
    for (int i = 0; i < packages.count(); ++i) {
        const QDomElement package = packages.at(i).toElement();
        if (package.firstChildElement(QStringLiteral("Name")).text() != wanted)
            continue;
        const QString versionText = package.firstChildElement(QStringLiteral("Version")).text();
        const bool forced =
            package.firstChildElement(QStringLiteral("ForcedInstallation")).text().trimmed().toLower() ==
            QLatin1String("true");
        const Version remote(versionText.toStdString());
        // Recorded before the comparison, so the latest channel's version is known even when it is
        // no newer than ours.
        if (latest)
            outcome.remoteLatest = remote;
        // The feed is outside input: a runaway text must not flood the log.
        qCDebug(updateFeed).noquote() << "Our version:" << ourText << "remote version:" << versionText.left(64);
        if (ours < remote) {
            outcome.result = forced ? ForcedUpdate : UpdateAvailable;
            return outcome;
        }
    }
    // Also reached when the feed names no matching package. The remote version is then left unset.
    outcome.result = UpToDate;
    return outcome;
}

} // namespace Platform
