#pragma once

#include "base/ITokenProtection.h"
#include "base/Version.h"
#include "platform/LaunchOptions.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <string>

namespace Platform {

class IUiModel;

// The service addresses and the extra trust that the platform's own network work uses.
// The application controller reads them from the one settings store and hands them down.
struct ServiceSettings
{
    QString crashReportAddress;
    QString updateRepository;
    QByteArray extraCaPem;
};

// The one way every subsystem reaches the operating system. One instance per process,
// made by makePlatform before anything else and never deleted.
class IPlatform : public QObject, public Global::ITokenProtection
{
    Q_OBJECT
public:
    explicit IPlatform(QObject* parent = nullptr);

    static IPlatform* makePlatform(QObject* parent = nullptr);
    // Latest-channel version found by the update check; 0.0.0 until one found a package.
    static Version getRemoteLatestVersion();

    virtual void init() = 0;
    // Before appInit: the update check and crash reports read nothing before it.
    virtual void setServiceSettings(const ServiceSettings& settings) = 0;
    virtual void appInit() = 0;
    virtual void setPlatformWinId(void* view) = 0;
    virtual void createLogFilePath() = 0;
    virtual void deinit() = 0;
    virtual void endCrashReportSession() {}
    virtual void readApplicationPath() = 0;
    virtual QString appPath() = 0;
    virtual bool toggleRawInput() = 0;
    virtual bool isRawInput() const = 0;
    virtual bool clipVisibleCursor(bool clip, bool unused) = 0;
    virtual bool isCursorClipped() const = 0;
    virtual void setLockCursor(bool lock) = 0;
    virtual void minimizeWindow(bool toTray) const = 0;
    virtual void maximizeWindow() const = 0;
    virtual void normalizeWindow() const = 0;
    virtual void toggleMaximize() const = 0;
    virtual void closeWindow() const = 0;
    virtual bool probeOpenGL(int& argc, char** argv) = 0;
    virtual bool singleRun(int& argc, char** argv) = 0;
    virtual bool checkInternetConnection() const = 0;
    virtual void setUserEmail(const std::string& email) = 0;
    virtual void setCursorPosition(int x, int y) = 0;
    virtual QString getCustomUpdatePath() const = 0;
    virtual IUiModel* uiModel() = 0;
    virtual void setUIModel(IUiModel* model) = 0;
    virtual bool audioAllowed() { return true; }
    virtual void startSentry(bool consent) = 0;
    // Starts a new instance and asks this one to end; false (and nothing ends) when the
    // new one did not start.
    virtual bool restartApp() = 0;
    virtual void powerOff() const = 0;
    // 1 update available, 2 installation compulsory, 0 up to date, -1 the check failed.
    virtual int checkUpdates(bool latest);
    virtual QString updatesPath(bool latest) const = 0;
    virtual void openPreferences() const = 0;
    virtual Core::Video::FFMPEG::LaunchOptions* getOptions() = 0;
    virtual void startLocalServer() = 0;

signals:
    void audioDeviceChanged();
    void inetDeviceChanged();
    void newConnection();
    void mouseDeviceAdded();
    void mouseDeviceRemoved();
    void mouseDeviceChanged();
    void keyboardDeviceAdded();
    void keyboardDeviceRemoved();
    void keyboardDeviceChanged();
};

} // namespace Platform
