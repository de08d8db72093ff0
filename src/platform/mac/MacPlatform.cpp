#include "platform/mac/MacPlatform.h"

#include "platform/Logging.h"
#include "platform/mac/OpenGLChecker.h"
#include "platform/mac/os/Keychain.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

Q_LOGGING_CATEGORY(macPlatform, "Mac Platform")

namespace Platform {

MacPlatform::MacPlatform(QObject* parent)
    : Common(parent)
{
}

void MacPlatform::init()
{
    Common::init();
    Log::createConsoleLogger();
    // Must be set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void MacPlatform::appInit()
{
    Common::appInit();
}

void MacPlatform::setPlatformWinId(void* view)
{
    _view = view;
}

void MacPlatform::deinit()
{
    Common::deinit();
}

// Runs before the application object exists, so the executable comes from the kernel.
void MacPlatform::readApplicationPath()
{
    _applicationPath = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

bool MacPlatform::isRawInput() const
{
    return _rawInput;
}

bool MacPlatform::clipVisibleCursor(bool clip, bool)
{
    _cursorClipped = clip;
    qCDebug(macPlatform) << "Enable clip cursor:" << clip;
    return true;
}

bool MacPlatform::isCursorClipped() const
{
    return _cursorClipped;
}

void MacPlatform::setLockCursor(bool)
{
}

QByteArray MacPlatform::encryptString(const QByteArray& plain)
{
    return Mac::Os::Keychain::protect(plain);
}

QByteArray MacPlatform::decryptString(const QByteArray& stored)
{
    return Mac::Os::Keychain::unprotect(stored);
}

void MacPlatform::minimizeWindow(bool) const
{
}

void MacPlatform::maximizeWindow() const
{
}

void MacPlatform::normalizeWindow() const
{
}

void MacPlatform::toggleMaximize() const
{
}

bool MacPlatform::probeOpenGL(int& argc, char** argv)
{
    Mac::OpenGLChecker checker;
    Common::probeOpenGL(argc, argv);
    return checker.probe(argc, argv);
}

bool MacPlatform::singleRun(int&, char**)
{
    return true;
}

bool MacPlatform::checkInternetConnection() const
{
    return true;
}

void MacPlatform::openPreferences() const
{
}

} // namespace Platform
