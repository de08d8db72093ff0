#include "platform/mac/os/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform::Mac::Os {

namespace {

int gListenFd = -1;
QByteArray gPath;
QSocketNotifier* gNotifier = nullptr;

// A folder only this user can enter: owned by the user, no symbolic link, no rights for
// others (taken away if it had them). Made when missing.
bool privateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st
    {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(native.constData(), 0700) == 0;
}

// The runtime folder is private to the user; without one, a folder of the user's own in the
// cache location, never the shared temporary folder. The name tells data folders apart, so
// clients with different homes never meet. Empty when no private folder can be had.
QByteArray socketPath()
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QDir(dir).exists()) {
        dir =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/vantrelium-run");
        if (!privateFolder(dir)) {
            qWarning() << "No private folder for the single-instance socket at" << dir;
            return {};
        }
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QByteArray key =
        QCryptographicHash::hash(QString::number(getuid()).toUtf8() + '\0' + data.toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return QFile::encodeName(dir) + "/vantrelium-" + key + ".sock";
}

bool fillAddress(sockaddr_un& address, const QByteArray& path)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<int>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

// True when a live holder answered.
bool askHolder(const sockaddr_un& address)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (connected) {
        const char request[] = "come-forward\n";
        // The holder may close its end at once: a broken pipe here must not end this process.
        [[maybe_unused]] const ssize_t written = ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
    }
    ::close(fd);
    return connected;
}

bool samePeerUser(int fd)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

} // namespace

bool SingleInstance::claim()
{
    if (gListenFd >= 0)
        return true;
    const QByteArray path = socketPath();
    if (path.isEmpty())
        return true;
    sockaddr_un address;
    if (!fillAddress(address, path)) {
        qWarning() << "Single-instance socket path too long, not guarding:" << path;
        return true;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 8) == 0) {
            gListenFd = fd;
            gPath = path;
            return true;
        }
        if (errno != EADDRINUSE)
            break;
        if (askHolder(address)) {
            ::close(fd);
            return false;
        }
        // Left behind by a client that did not exit cleanly.
        ::unlink(path.constData());
    }
    qWarning() << "Single-instance guard unavailable:" << std::strerror(errno);
    ::close(fd);
    return true;
}

void SingleInstance::listen(QObject* context, std::function<void()> onComeForward)
{
    if (gListenFd < 0 || gNotifier)
        return;
    gNotifier = new QSocketNotifier(gListenFd, QSocketNotifier::Read, context);
    QObject::connect(gNotifier, &QSocketNotifier::activated, context, [callback = std::move(onComeForward)] {
        const int peer = ::accept4(gListenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0)
            return;
        const bool allowed = samePeerUser(peer);
        ::close(peer);
        if (allowed)
            callback();
    });
    QObject::connect(gNotifier, &QObject::destroyed, [] { gNotifier = nullptr; });
}

void SingleInstance::release()
{
    delete gNotifier;
    gNotifier = nullptr;
    if (gListenFd < 0)
        return;
    ::close(gListenFd);
    ::unlink(gPath.constData());
    gListenFd = -1;
}

} // namespace Platform::Mac::Os
