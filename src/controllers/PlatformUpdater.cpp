/*
 * Downloads an update archive and then its detached signature with libcurl, reporting the
 * percentage on the way. `downloadUpdate` takes the path and address from the derived class,
 * clears old files and calls `_fetch` once for each of the two. During a transfer libcurl calls
 * back into `curl_write`, which keeps the size limit, and `curl_progress`, which carries aborts in
 * and progress out; both share one `Transfer` on the stack of `_fetch`. The work folder is made on
 * demand and goes with the updater.
 */
#include "controllers/PlatformUpdater.h"

#include "platform/UpdateFeed.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

Q_LOGGING_CATEGORY(platformUpdater, "Platform Updater")

namespace Controllers {

namespace {

struct EasyCleanup
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct FileClose
{
    void operator()(FILE* file) const { std::fclose(file); }
};

// mkdtemp fills in the six X.
const QString cWorkFolderPattern = QStringLiteral(".vantrelium-update-XXXXXX");

struct Transfer
{
    FILE* file = nullptr;
    PlatformUpdater* updater = nullptr;
    bool reportProgress = false;
    qint64 maxBytes = 0;
    // Never passes `maxBytes`, so the room left, their difference, is never negative.
    qint64 written = 0;
};

// A chunk is taken whole or not at all: with a limit of 1024 and 1000 bytes written, 24 more still
// fit, while a chunk of 25 is refused and none of it reaches the file.
size_t curl_write(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // For an empty chunk 0 is the full count and no error, unlike the 0 that refuses a chunk
    // below.
    if (bytes == 0)
        return 0;
    // Also where the server announced no size, or a false one.
    if (qint64(bytes) > transfer->maxBytes - transfer->written) {
        qCWarning(platformUpdater) << "Refusing a download larger than" << transfer->maxBytes << "bytes";
        return 0;
    }
    transfer->written += qint64(bytes);
    // A short count ends the transfer as failed.
    return std::fwrite(data, 1, bytes, transfer->file);
}

// libcurl calls it about once a second even while nothing arrives: where an abort ends the
// transfer.
int curl_progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<Transfer*>(user);
    if (!transfer) {
        qCWarning(platformUpdater) << "No client pointer provided!";
        return 0;
    }
    // Returning 1 makes `curl_easy_perform` fail, so `_fetch` cleans up as after any other broken
    // transfer.
    if (transfer->updater->aborted())
        return 1;
    if (transfer->reportProgress)
        transfer->updater->onTransferProgress(double(total), double(now));
    return 0;
}

// Addresses may carry credentials or a query: neither goes into the log.
QString forLog(const QString& address)
{
    return QUrl(address).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

PlatformUpdater::PlatformUpdater(const UpdaterConfig& config, QObject* parent)
    : QObject(parent),
      _config(config)
{
}

PlatformUpdater::~PlatformUpdater()
{
    // QDir takes an empty path for the current directory, so without this check an updater that
    // never made a folder would delete that one. Whatever uses the files in the folder has to end
    // before the updater is destroyed.
    if (!_work.isEmpty())
        QDir(_work).removeRecursively();
}

void PlatformUpdater::setProgress(int percent)
{
    emit progressUpdated(percent);
}

// `a.zip?k=1` becomes `a.zip.sig?k=1`; the part from `mid` begins with the question mark itself.
QString PlatformUpdater::signatureUrl(const QString& archiveUrl)
{
    const int query = archiveUrl.indexOf(QLatin1Char('?'));
    if (query < 0)
        return archiveUrl + QStringLiteral(".sig");
    return archiveUrl.left(query) + QStringLiteral(".sig") + archiveUrl.mid(query);
}

// libcurl reports a total of 0 while the size is unknown, and that must not become a divisor. With
// 40 as the last value, 45 of 100 gives 45 and is taken, 40.7 truncates to 40 and is dropped as no
// change, 50 is just near enough, and 51 is dropped as 11 points away.
std::optional<int> PlatformUpdater::acceptProgress(int last, double total, double now)
{
    if (total <= 0)
        return std::nullopt;
    const int percent = int(std::trunc(now / total * 100.0));
    if (percent < 0 || percent == last || std::abs(percent - last) > 10)
        return std::nullopt;
    return percent;
}

// Only an accepted report moves `_lastPercent`. Before a second download on the same updater call
// `resetProgress`: measured from 100, a first report of 1 is 99 points away and would be dropped.
void PlatformUpdater::onTransferProgress(double total, double now)
{
    const std::optional<int> percent = acceptProgress(_lastPercent, total, now);
    if (!percent)
        return;
    _lastPercent = *percent;
    qCInfo(platformUpdater).noquote() << "Downloading" << qint64(now) << "of" << qint64(total)
                                      << ", percent: " << *percent;
    setProgress(*percent);
}

QString PlatformUpdater::_workParent() const
{
    return QDir::tempPath();
}

// Call this before an update starts: a folder in use by this user matches as well. Each X of the
// pattern becomes a `?`, which stands for one character, and the Hidden filter is needed because
// the names begin with a dot.
void PlatformUpdater::removeStaleWorkFolders() const
{
    const QString parent = _workParent();
    for (const QString& name :
         QDir(parent).entryList({QString(cWorkFolderPattern).replace(QLatin1Char('X'), QLatin1Char('?'))},
                                QDir::Dirs | QDir::Hidden | QDir::NoSymLinks)) {
        const QString path = parent + QLatin1Char('/') + name;
        struct stat status;
        // Only our own: another user's is not ours to judge.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            status.st_uid != ::getuid())
            continue;
        qCInfo(platformUpdater).noquote() << "Removing the folder of an update that did not end:" << path;
        QDir(path).removeRecursively();
    }
}

// Returns the same folder for as long as it exists and makes a new one if it has vanished. An
// empty result means that none could be made, so callers must check for it before they build a
// path.
QString PlatformUpdater::_workFolder() const
{
    if (!_work.isEmpty() && QFileInfo(_work).isDir())
        return _work;
    // mkdtemp makes the folder 0700 under a name nobody can guess or claim first.
    QByteArray pattern = QFile::encodeName(_workParent() + QLatin1Char('/') + cWorkFolderPattern);
    if (!::mkdtemp(pattern.data())) {
        qCWarning(platformUpdater).noquote()
            << "Failed to make the update folder under" << _workParent() << "error:" << std::strerror(errno);
        return {};
    }
    // `mkdtemp` has written the chosen name over the X in the buffer, so the real path is read
    // back from there.
    _work = QFile::decodeName(pattern);
    return _work;
}

// True means that both files arrived, not that the signature matches the archive. Each failure
// path reports -1 as progress, so listeners must expect a value outside 0 to 100.
bool PlatformUpdater::downloadUpdate(bool latest)
{
    const QString path = getResPath();
    if (path.isEmpty()) {
        setProgress(-1);
        return false;
    }
    const QString url = getUrl(latest);
    const QString signaturePath = path + QStringLiteral(".sig");
    for (const QString& old : {path, signaturePath}) {
        QFile file(old);
        if (!file.exists())
            continue;
        qCDebug(platformUpdater).noquote() << "Deleting an existing file: " + old;
        if (!file.remove()) {
            qCWarning(platformUpdater).noquote()
                << "Failed to delete old archive:" << old << "error:" << file.errorString();
            setProgress(-1);
            return false;
        }
    }
    if (!_fetch(url, path, true, _config.maxArchiveBytes) ||
        !_fetch(signatureUrl(url), signaturePath, false, cMaxSignatureBytes)) {
        // An archive without its signature is of no use to anyone.
        QFile::remove(path);
        setProgress(-1);
        return false;
    }
    return true;
}

bool PlatformUpdater::_fetch(const QString& url, const QString& path, bool reportProgress, qint64 maxBytes)
{
    std::unique_ptr<CURL, EasyCleanup> easy(curl_easy_init());
    if (!easy) {
        qCWarning(platformUpdater) << "Failed to init CURL";
        return false;
    }
    CURL* handle = easy.get();
    // What is downloaded here is installed and run: over verified TLS only.
    if (QUrl(url).scheme() != QLatin1String("https")) {
        qCWarning(platformUpdater).noquote() << "Refusing an update address that is not HTTPS:" << forLog(url);
        return false;
    }

    // The `x` makes the open fail if the path already exists, so nothing found there is
    // overwritten or followed as a link. This is why `downloadUpdate` deletes old files first.
    std::unique_ptr<FILE, FileClose> file(std::fopen(QFile::encodeName(path).constData(), "wbx"));
    if (!file) {
        qCWarning(platformUpdater).noquote() << "Failed to open file for writing:" << path;
        return false;
    }
    qCInfo(platformUpdater).noquote() << "Downloading update archive from" << forLog(url) << "to" << path;

    const QByteArray address = url.toLocal8Bit();
    // libcurl writes into this buffer and into `transfer` during the call, so both must live until
    // it returns. Zeroed, because the log below reads an empty first character as "no message".
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer{file.get(), this, reportProgress, maxBytes};
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    // Limits the whole transfer even while data flows: 600000 ms by default, which is ten minutes.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, _config.totalMs);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, _config.connectMs);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // libcurl wants whole seconds here: 30000 ms gives 30, while 500 ms would divide to 0 and
    // switch the stall check off, hence the minimum of 1.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, std::max(1L, _config.stallMs / 1000));
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    // The check above saw only the first address; this holds redirects to HTTPS too.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable on a pool
    // thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Without it an HTTP error page would be stored as the archive and count as a success.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    // Refuses an announced size over the limit before the body arrives; `curl_write` counts the
    // bytes that really come.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Progress is off by default, and `curl_progress` would then never run, so an abort would go
    // unnoticed.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &curl_progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &curl_write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

    QByteArray trust = Platform::UpdateFeed::caBundle(handle, _config.extraCaPem);
    if (!trust.isEmpty()) {
        // libcurl takes its own copy, so the blob and `trust` may go out of scope.
        curl_blob blob{trust.data(), size_t(trust.size()), CURL_BLOB_COPY};
        curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &blob);
    }

    qCDebug(platformUpdater) << "Starting download...";
    const CURLcode performed = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    char* effective = nullptr;
    curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &effective);
    const QString effectiveUrl = forLog(QString::fromLocal8Bit(effective ? effective : ""));
    qCDebug(platformUpdater).noquote() << "Download finished with result:" << int(performed) << "HTTP:" << status
                                       << "effective URL:" << effectiveUrl;
    // The last bytes may still sit in the stream's buffer, so a full disk can show only here. The
    // file is then closed before its size is read or it is removed.
    const bool flushed = std::fflush(file.get()) == 0;
    file.reset();

    if (performed != CURLE_OK || !flushed) {
        qCWarning(platformUpdater).noquote()
            << "Failed to perform CURL operation:" << curl_easy_strerror(performed) << "HTTP:" << status
            << "effective URL:" << effectiveUrl
            << "curl error buffer:" << (errorText[0] ? QString::fromLocal8Bit(errorText) : QStringLiteral("<empty>"))
            << "partial file size:" << QFileInfo(path).size();
        QFile partial(path);
        if (partial.exists() && !partial.remove())
            qCWarning(platformUpdater).noquote()
                << "Failed to delete partial archive:" << path << "error:" << partial.errorString();
        return false;
    }

    // Stays -1 where the server announced no length; the value is only logged and not compared
    // with the file.
    curl_off_t length = -1;
    const CURLcode sized = curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (sized != CURLE_OK) {
        qCWarning(platformUpdater).noquote() << "Failed to get content length from CURL:" << curl_easy_strerror(sized);
        return false;
    }
    qCInfo(platformUpdater).noquote() << "Download successful:" << path << "size on disk:" << QFileInfo(path).size()
                                      << "reported content length:" << qint64(length)
                                      << "effective URL:" << effectiveUrl;
    return true;
}

} // namespace Controllers
