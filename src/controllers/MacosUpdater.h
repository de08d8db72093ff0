#pragma once

#include "controllers/PlatformUpdater.h"

#include <QLoggingCategory>

#include <functional>

class QDateTime;

Q_DECLARE_LOGGING_CATEGORY(macosUpdater)

namespace Controllers {

// What the installer replaces and how it starts the new client.
struct InstallTarget
{
    // The running installation's own folder (the one that holds the executable).
    QString installDir;
    // The executable's file name inside it; the new installation must carry it.
    QString executableName;
    // Starts the new client from installDir and asks this one to end; false when it did
    // not start (the platform's restartApp).
    std::function<bool()> relaunch;
};

// The installer of this build: verifies the downloaded archive's signature, unpacks it in
// a private folder beside the installation (the same file system, so every move is a
// rename), moves the running installation aside under a time-stamped backup, moves the
// new one into its path and relaunches; any failure on the way puts the old one back.
// It replaces only a folder that carries the installation marker, which the install
// rules write and which it writes into every installation it makes: any other folder
// holding the client may hold other things too.
class MacosUpdater : public PlatformUpdater
{
    Q_OBJECT
public:
    // The archive holds this folder at its top level.
    static constexpr const char* cAppFolder = "Vantrelium";
    static constexpr const char* cUpdateFileName = "vantrelium.tar.gz";
    // The installation marker's file name (the build's install rules name it).
    static const char* const cInstallMarker;

    MacosUpdater(const UpdaterConfig& config, const InstallTarget& target, QObject* parent = nullptr);

    QString getUrl(bool latest) const override;
    QString getResPath() const override;
    QString getFileName() const override;
    bool processUpdater() override;
    bool preInstallCheck() override;

    // "<installDir>.backup-yyyyMMddhhmmsszzz" at the given time (UTC).
    QString backupPath(const QDateTime& at) const;

    static bool removePathIfExists(const QString& path, const QString& purpose);
    static bool renamePath(const QString& from, const QString& to, const QString& purpose);

protected:
    QString _workParent() const override;

private:
    // Puts the previous installation back at the target path; what stands there goes.
    void _rollback(const QString& backup, bool existed);
    bool _ownsInstallDir() const;
    static bool _writeMarker(const QString& installation);

    InstallTarget _target;
};

} // namespace Controllers
