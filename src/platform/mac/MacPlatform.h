#pragma once

#include "platform/Common.h"

#include <QLoggingCategory>

#include <QString>

class QWindow;

#include <atomic>
#include <mutex>

Q_DECLARE_LOGGING_CATEGORY(macPlatform)

namespace Platform {

namespace Mac {
class AudioDeviceWatcher;
class InetWatcher;
} // namespace Mac

// The desktop platform. What it needs of the operating system goes through mac/os.
class MacPlatform : public Common
{
    Q_OBJECT
public:
    explicit MacPlatform(QObject* parent = nullptr);

    void init() override;
    void appInit() override;
    void setPlatformWinId(void* view) override;
    void deinit() override;
    void readApplicationPath() override;
    bool toggleRawInput() override;
    bool isRawInput() const override;
    bool clipVisibleCursor(bool clip, bool unused) override;
    bool isCursorClipped() const override;
    void setLockCursor(bool lock) override;
    QByteArray encryptString(const QByteArray& plain) override;
    std::optional<QByteArray> decryptString(const QByteArray& stored) override;
    void minimizeWindow(bool toTray) const override;
    void maximizeWindow() const override;
    void normalizeWindow() const override;
    void toggleMaximize() const override;
    bool probeOpenGL(int& argc, char** argv) override;
    bool singleRun(int& argc, char** argv) override;
    bool checkInternetConnection() const override;
    bool audioAllowed() override;
    bool restartApp() override;
    QString updatesPath(bool latest) const override;
    void openPreferences() const override;
    void closeWindow() const override;

    // Dock and menu-bar presentation while a stream runs, and how the window joins workspaces.
    static constexpr unsigned long cStreamingFullScreenOptions = 5402;
    static constexpr unsigned long cStreamingWindowOptions = 4378;
    static constexpr unsigned long cNormalCollection = 132;
    static constexpr unsigned long cFullScreenCollection = 133;
    // How long a relaunch asked from another thread waits for the GUI thread to take it up.
    static constexpr int cRelaunchHandoverMs = 10000;

private:
    void enteredFullScreen(QWindow* window);
    void exitedFullScreen(QWindow* window);
    bool streamStarted();
    bool _relaunch();
    void _answerLaterStarts();

    void* _view = nullptr;
    bool _fullScreen = false;
    Mac::AudioDeviceWatcher* _audioWatcher;
    Mac::InetWatcher* _inetWatcher;
    int _hideCount = -1;
    bool _cursorClipped = false;
    bool _rawInput = false;
    std::atomic<bool> _microphoneAllowed{false};
    mutable std::atomic<bool> _preferencesExplained{false};
};

} // namespace Platform
