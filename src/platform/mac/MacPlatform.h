#pragma once

#include "platform/Common.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(macPlatform)

namespace Platform {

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
    bool isRawInput() const override;
    bool clipVisibleCursor(bool clip, bool unused) override;
    bool isCursorClipped() const override;
    void setLockCursor(bool lock) override;
    QByteArray encryptString(const QByteArray& plain) override;
    QByteArray decryptString(const QByteArray& stored) override;
    void minimizeWindow(bool toTray) const override;
    void maximizeWindow() const override;
    void normalizeWindow() const override;
    void toggleMaximize() const override;
    bool probeOpenGL(int& argc, char** argv) override;
    bool singleRun(int& argc, char** argv) override;
    bool checkInternetConnection() const override;
    void openPreferences() const override;

private:
    void* _view = nullptr;
    bool _rawInput = false;
    bool _cursorClipped = false;
};

} // namespace Platform
