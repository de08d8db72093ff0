/*
 * Swaps the installed application folder for one unpacked from a downloaded, signed archive.
 * processUpdater runs the steps in a fixed order: folder check, signature, unpacking into a
 * staging folder, marker, then two renames and the relaunch. Until the first rename a failure
 * leaves the installation as it was; once the old folder has been moved aside, a failed step goes
 * through _rollback. The file helpers log their own failures and return false, so a caller only
 * has to stop.
 */
#include "controllers/MacosUpdater.h"

#include "controllers/UpdateArchive.h"
#include "platform/UpdateFeed.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

Q_LOGGING_CATEGORY(macosUpdater, "MacosUpdater")

namespace Controllers {

namespace {

QString parentOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

const char* const MacosUpdater::cInstallMarker = VTRL_INSTALL_MARKER;

MacosUpdater::MacosUpdater(const UpdaterConfig& config, const InstallTarget& target, QObject* parent)
    : PlatformUpdater(config, parent),
      _target(target)
{
    // The path must be absolute and without a trailing slash, because parentOf and backupPath work
    // on its text. With "/a/b/", parentOf would give "/a/b" instead of "/a", and the backup name
    // would land inside the installation.
    _target.installDir = QDir::cleanPath(QFileInfo(_target.installDir).absoluteFilePath());
}

// A custom path wins over the channel, and then latest has no effect. The seconds in the query
// change the URL over time, so a cache keyed on the whole URL does not answer with an older
// archive.
QString MacosUpdater::getUrl(bool latest) const
{
    const QString seconds = QString::number(QDateTime::currentSecsSinceEpoch());
    const QString file = QString::fromLatin1(cUpdateFileName);
    const QString custom = getCustomPath();
    if (!custom.isEmpty())
        return custom + QLatin1Char('/') + file + QLatin1Char('?') + seconds;
    return Platform::UpdateFeed::channelBase(config().repository, latest) + QLatin1Char('/') + file + QLatin1Char('?') +
           seconds;
}

// Empty when there is no work folder, so that no path at the file system's root is formed from the
// file name alone.
QString MacosUpdater::getResPath() const
{
    const QString work = _workFolder();
    return work.isEmpty() ? QString() : work + QLatin1Char('/') + getFileName();
}

QString MacosUpdater::getFileName() const
{
    return QString::fromLatin1(cUpdateFileName);
}

// The installation's own parent, because renamePath cannot move a folder to another file system.
QString MacosUpdater::_workParent() const
{
    return parentOf(_target.installDir);
}

// A sibling of the installation, so moving it aside is a rename within one folder. The 17 digits
// run from year to milliseconds, and UTC keeps the names in time order across a change of the
// local clock's zone.
QString MacosUpdater::backupPath(const QDateTime& at) const
{
    return _target.installDir + QStringLiteral(".backup-") + at.toUTC().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

// Only a regular file counts as the marker. lstat looks at the entry itself, so a link of that
// name is refused even when it points to a regular file. The content is not read.
bool MacosUpdater::_ownsInstallDir() const
{
    struct stat status;
    const QString marker = _target.installDir + QLatin1Char('/') + QLatin1String(cInstallMarker);
    return ::lstat(QFile::encodeName(marker).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// Any marker the archive brought along is removed first, since O_EXCL refuses an existing entry.
// The file written is therefore one created here.
bool MacosUpdater::_writeMarker(const QString& installation)
{
    const QString marker = installation + QLatin1Char('/') + QLatin1String(cInstallMarker);
    if (!removePathIfExists(marker, QStringLiteral("installation marker")))
        return false;
    const int fd =
        ::open(QFile::encodeName(marker).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    static const QByteArray text = "Vantrelium's installer made this folder; an update replaces it whole.\n";
    // A short write counts as a failure. The condition below calls close before it looks at this
    // result, so the descriptor is released after a failed write too.
    const bool written = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size();
    if (fd < 0 || ::close(fd) != 0 || !written) {
        qCWarning(macosUpdater).noquote()
            << "Failed to mark the new installation" << marker << "error:" << std::strerror(errno);
        return false;
    }
    return true;
}

// Each refusal records its own reason through _setInstallError before returning false.
bool MacosUpdater::preInstallCheck()
{
    if (!_ownsInstallDir()) {
        qCWarning(macosUpdater).noquote()
            << "Cannot install update: the folder holding the app was not made by its installer:" << _target.installDir
            << "- nothing there is changed. Install the new version the way this one was installed, or install it"
            << "with the installer, whose installations update themselves.";
        _setInstallError(NotOwnFolder);
        return false;
    }
    // The parent's volume is the one that matters: both renames change entries in that folder.
    const QString folder = parentOf(_target.installDir);
    struct statvfs volume;
    // Not being able to ask is no refusal. The installation goes on, and a volume that cannot be
    // written to fails at a later step.
    if (::statvfs(QFile::encodeName(folder).constData(), &volume) != 0) {
        qCWarning(macosUpdater).noquote() << "statvfs failed for" << folder << "errno:" << errno;
        return true;
    }
    if (volume.f_flag & ST_RDONLY) {
        qCWarning(macosUpdater).noquote() << "Cannot install update: target app is on a read-only volume:" << folder
                                          << "- the app is likely running from a DMG.";
        _setInstallError(ReadOnlyVolume);
        return false;
    }
    return true;
}

bool MacosUpdater::processUpdater()
{
    // Set before anything else, so a reason left by an earlier attempt does not stick.
    // preInstallCheck may replace it with a more precise one; the later failures here leave it.
    _setInstallError(Unspecified);
    if (!preInstallCheck())
        return false;

    // Everything temporary sits beside the archive: for an archive in W, the staging folder is
    // W/staged and the new app is W/staged/Vantrelium.
    const QString archive = getResPath();
    const QString work = parentOf(archive);
    const QString staging = work + QStringLiteral("/staged");
    const QString staged = staging + QLatin1Char('/') + QLatin1String(cAppFolder);
    const QString target = _target.installDir;
    const QString backup = backupPath(QDateTime::currentDateTimeUtc());
    qCInfo(macosUpdater).noquote() << "Starting macOS upgrade install."
                                   << "archive:" << archive << "archive size:" << QFileInfo(archive).size()
                                   << "extract to:" << staging << "staged app:" << staged << "target app:" << target
                                   << "backup app:" << backup;

    // A signature file that cannot be opened becomes an empty signature, which goes to verify like
    // one that was read. The read is capped, whatever the file's size.
    QFile signatureFile(archive + QStringLiteral(".sig"));
    const QByteArray signature =
        signatureFile.open(QIODevice::ReadOnly) ? signatureFile.read(cMaxSignatureBytes) : QByteArray();
    QString error;
    // Must stay ahead of extract, so that nothing is unpacked from an archive whose signature was
    // not accepted.
    if (!UpdateArchive::verify(archive, signature, config().publicKey, &error)) {
        qCWarning(macosUpdater).noquote() << "Refusing the update archive:" << error;
        return false;
    }

    // Clears what an interrupted attempt may have left, since the mkdir below fails on an existing
    // path.
    if (aborted() || !removePathIfExists(staging, QStringLiteral("staged app")))
        return false;
    if (::mkdir(QFile::encodeName(staging).constData(), 0700) != 0) {
        qCWarning(macosUpdater).noquote()
            << "Failed to make the staging folder" << staging << "error:" << std::strerror(errno);
        return false;
    }
    if (!UpdateArchive::extract(archive, staging, &error)) {
        qCWarning(macosUpdater).noquote() << "Refusing the update archive:" << error;
        return false;
    }

    // isDir and isFile follow links, hence the separate isSymLink tests: the app folder and its
    // program must be real entries of the archive.
    const QFileInfo stagedInfo(staged);
    const QFileInfo stagedProgram(staged + QLatin1Char('/') + _target.executableName);
    if (!stagedInfo.isDir() || stagedInfo.isSymLink() || !stagedProgram.isFile() || stagedProgram.isSymLink()) {
        qCWarning(macosUpdater).noquote() << "Extracted app was not found at" << staged << "error:"
                                          << "<none>";
        return false;
    }
    // Links that stay inside the staging folder may still leave the installation.
    if (!UpdateArchive::linksStayInside(staged, &error)) {
        qCWarning(macosUpdater).noquote() << "Refusing the update archive:" << error;
        return false;
    }
    // Written while the app is still staged, so the new installation never stands at the target
    // without its marker. Without it, _ownsInstallDir would refuse the next update.
    if (!_writeMarker(staged))
        return false;
    // The last point where quitting stops the update. From here on the swap runs to its end or is
    // rolled back.
    if (aborted()) {
        qCInfo(macosUpdater) << "The client is quitting: the update stops before the app is replaced.";
        return false;
    }

    struct stat status;
    // A target that is missing is no error: there is then nothing to back up, and existed tells
    // _rollback that there is nothing to restore.
    const bool existed = ::lstat(QFile::encodeName(target).constData(), &status) == 0;
    if (!existed && errno != ENOENT) {
        qCWarning(macosUpdater).noquote()
            << "Failed to check current app path:" << target << "error:" << std::strerror(errno);
        return false;
    }
    if (existed && !S_ISDIR(status.st_mode)) {
        qCWarning(macosUpdater).noquote() << "Failed to check current app path:" << target << "error:"
                                          << "not a folder";
        return false;
    }
    // If this rename fails the old app is still in its place, so returning without a rollback is
    // enough.
    if (existed && (!removePathIfExists(backup, QStringLiteral("previous backup app")) ||
                    !renamePath(target, backup, QStringLiteral("current app to backup"))))
        return false;

    if (!renamePath(staged, target, QStringLiteral("app copy"))) {
        qCWarning(macosUpdater) << "App copy failed, attempting rollback from backup.";
        _rollback(backup, existed);
        return false;
    }
    qCInfo(macosUpdater).noquote() << "macOS upgrade installed successfully from" << archive << "to" << target;
    // A client on its way out cannot hand over to the new one: it runs at the next start.
    const bool quitting = aborted();
    if (quitting)
        qCInfo(macosUpdater) << "The client is quitting: the new app starts next time.";
    else
        qCInfo(macosUpdater) << "Restarting...";
    // An empty relaunch function counts as a failed start. When quitting, relaunch is not called
    // and the swap stands.
    if (!quitting && (!_target.relaunch || !_target.relaunch())) {
        qCWarning(macosUpdater) << "The new app did not start, attempting rollback from backup.";
        _rollback(backup, existed);
        return false;
    }
    // The backup goes only now, because the rollback above still needs it. A failure here is just
    // logged: the new app is already in place.
    if (existed && !removePathIfExists(backup, QStringLiteral("backup app")))
        qCWarning(macosUpdater).noquote() << "New app is installed, but failed to remove backup:" << backup;
    removePathIfExists(work, QStringLiteral("update folder"));
    return true;
}

// The target is cleared first because a folder cannot be renamed onto one that has content. If the
// restore fails, the backup stays on disk and the log names its path.
void MacosUpdater::_rollback(const QString& backup, bool existed)
{
    const QString target = _target.installDir;
    if (!removePathIfExists(target, QStringLiteral("partially copied app")))
        qCWarning(macosUpdater).noquote() << "Failed to cleanup partially copied app before rollback:" << target;
    if (existed && !renamePath(backup, target, QStringLiteral("backup app restore")))
        qCWarning(macosUpdater).noquote() << "Rollback failed, backup remains at" << backup;
}

// A path that is already absent counts as success, also when a parent in it is not a folder
// (ENOTDIR). As lstat does not follow links, a link to a folder takes the unlink branch and only
// the link goes.
bool MacosUpdater::removePathIfExists(const QString& path, const QString& purpose)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    if (::lstat(native.constData(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return true;
        qCWarning(macosUpdater).noquote()
            << purpose << "exists check failed for" << path << "error:" << std::strerror(errno) << "ec:" << errno;
        return false;
    }
    // Only for the log. It starts at 1 for the path itself, so a folder with three files reports
    // 4.
    int entries = 1;
    bool removed = false;
    if (S_ISDIR(status.st_mode)) {
        // The iterator and removeRecursively leave what a link points to alone.
        QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        for (; it.hasNext(); it.next())
            ++entries;
        removed = QDir(path).removeRecursively();
    } else {
        removed = ::unlink(native.constData()) == 0;
    }
    if (!removed) {
        qCWarning(macosUpdater).noquote() << "Failed to remove" << purpose << path << "error:" << std::strerror(errno);
        return false;
    }
    qCInfo(macosUpdater).noquote() << "Removed" << purpose << path << "entries:" << entries;
    return true;
}

// Moves without copying, so both paths must be on one file system. rename may replace an existing
// file or empty folder at the destination, so callers clear that path beforehand.
bool MacosUpdater::renamePath(const QString& from, const QString& to, const QString& purpose)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        qCWarning(macosUpdater).noquote()
            << "Failed to rename" << purpose << "from" << from << "to" << to << "error:" << std::strerror(errno);
        return false;
    }
    qCInfo(macosUpdater).noquote() << "Renamed" << purpose << "from" << from << "to" << to;
    return true;
}

} // namespace Controllers
