#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <atomic>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(platformUpdater)

namespace Controllers {

// Where an updater takes its archive from and how long it may take.
struct UpdaterConfig
{
    // The stable channel's base address; the latest channel lies below it at "/latest".
    QString repository;
    // From the command line; replaces the repository for both channels when set.
    QString customPath;
    // Ed25519, 32 raw bytes: the archive's detached signature must verify with it.
    QByteArray publicKey;
    // Trusted beside the system's authorities.
    QByteArray extraCaPem;
    long connectMs = 4990;
    long totalMs = 600000;
    // A transfer that moves less than one byte a second for this long has stalled.
    long stallMs = 30000;
    // Larger archives are refused while they arrive.
    qint64 maxArchiveBytes = qint64(1) << 30;
};

// Downloads a channel's update archive with its signature; the platform's installer
// derives from it. The download runs on the update task's pool thread.
class PlatformUpdater : public QObject
{
    Q_OBJECT
public:
    enum InstallError : int {
        Unspecified = 0,
        ReadOnlyVolume = 1, // the installation lies on a read-only volume
        NotOwnFolder = 2,   // the folder holding the client was not made by its installer
    };

    // A detached Ed25519 signature is 64 bytes; a larger answer is no signature.
    static constexpr qint64 cMaxSignatureBytes = 1024;

    PlatformUpdater(const UpdaterConfig& config, QObject* parent = nullptr);
    ~PlatformUpdater() override;

    virtual QString getUrl(bool latest) const = 0;
    virtual QString getResPath() const = 0;
    virtual QString getFileName() const = 0;
    virtual void createUpdateEnvironment() {}
    virtual bool processUpdater() = 0;
    virtual bool preInstallCheck() { return true; }
    virtual void setProgress(int percent);
    virtual bool downloadUpdate(bool latest);
    virtual QString getCustomPath() const { return _config.customPath; }

    // The archive's detached signature: the archive's address with ".sig" before the query.
    static QString signatureUrl(const QString& archiveUrl);
    // The percentage a progress report moves the bar to, if it moves it: reports jump at
    // most 10 points from the last one taken.
    static std::optional<int> acceptProgress(int last, double total, double now);

    // libcurl's progress report, on the download's thread.
    void onTransferProgress(double total, double now);

    // Any thread: a running download ends within a second or so, and the installation is
    // left alone from the next step on. For good: the client is going.
    void abort() { _aborted = true; }
    bool aborted() const { return _aborted; }
    // Removes the private folders a killed update left under _workParent.
    void removeStaleWorkFolders() const;

    int lastPercent() const { return _lastPercent; }
    void resetProgress() { _lastPercent = 0; }
    InstallError installError() const { return InstallError(_installError.load()); }
    const UpdaterConfig& config() const { return _config; }

signals:
    void progressUpdated(int percent);

protected:
    void _setInstallError(InstallError error) { _installError = error; }
    // The private folder (0700) that holds the archive, its signature and the staged
    // installation; made on first use under _workParent and removed with the updater.
    QString _workFolder() const;
    virtual QString _workParent() const;

private:
    bool _fetch(const QString& url, const QString& path, bool reportProgress, qint64 maxBytes);

    UpdaterConfig _config;
    int _lastPercent = 0;
    std::atomic<int> _installError{Unspecified};
    std::atomic<bool> _aborted{false};
    mutable QString _work;
};

} // namespace Controllers
