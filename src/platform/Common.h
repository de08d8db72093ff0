/*
 * Declares the shared base of the platform classes, whose protected state is filled by the command
 * line and the service settings and is open to derived classes.
 */
#pragma once

#include "platform/IPlatform.h"

#include <QStringList>

namespace Platform {

// What every platform shares: launch options, command line, logging set-up, relaunch.
class Common : public IPlatform
{
public:
    explicit Common(QObject* parent = nullptr);

    void init() override;
    void setServiceSettings(const ServiceSettings& settings) override;
    void appInit() override;
    void createLogFilePath() override;
    void deinit() override;
    void endCrashReportSession() override;
    QString appPath() override;
    bool toggleRawInput() override;
    void closeWindow() const override;
    bool probeOpenGL(int& argc, char** argv) override;
    void setUserEmail(const std::string& email) override;
    void setCursorPosition(int x, int y) override;
    QString getCustomUpdatePath() const override;
    IUiModel* uiModel() override;
    void setUIModel(IUiModel* model) override;
    void startSentry(bool consent) override;
    bool restartApp() override;
    void powerOff() const override;
    Core::Video::FFMPEG::LaunchOptions* getOptions() override;
    void startLocalServer() override;

    QString logFilePath() const { return _logFilePath; }
    const ServiceSettings& serviceSettings() const { return _service; }

    // The argument list for a relaunch: the custom update path option and its value
    // removed, "-m" appended.
    static QStringList relaunchArguments(QStringList arguments);

protected:
    std::string _userEmail;
    // Filled by probeOpenGL and handed out by pointer through getOptions.
    Core::Video::FFMPEG::LaunchOptions _options;
    QString _applicationPath;
    // The whole command line, program path included; empty until probeOpenGL has run.
    QStringList _arguments;
    QString _customUpdatePath;
    // Not owned; null until setUIModel is called.
    IUiModel* _uiModel = nullptr;
    // Empty until createLogFilePath has run.
    QString _logFilePath;
    // A copy, so the caller's settings need not outlive the call.
    ServiceSettings _service;
};

} // namespace Platform
