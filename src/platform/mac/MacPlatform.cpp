#include "platform/mac/MacPlatform.h"

#include "base/CrossThread.h"
#include "platform/IUiModel.h"
#include "platform/Logging.h"
#include "platform/UpdateFeed.h"
#include "platform/mac/AudioDeviceWatcher.h"
#include "platform/mac/InetWatcher.h"
#include "platform/mac/OpenGLChecker.h"
#include "platform/mac/os/Application.h"
#include "platform/mac/os/Keychain.h"
#include "platform/mac/os/Network.h"
#include "platform/mac/os/SingleInstance.h"
#include "platform/mac/os/Window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QWindow>

Q_LOGGING_CATEGORY(macPlatform, "Mac Platform")

namespace Platform {

MacPlatform::MacPlatform(QObject* parent)
    : Common(parent),
      _audioWatcher(new Mac::AudioDeviceWatcher(this)),
      _inetWatcher(new Mac::InetWatcher(this))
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
    _inetWatcher->init();
    // Direct: each platform signal leaves on the thread that noticed the change.
    connect(_audioWatcher, &Mac::AudioDeviceWatcher::deviceChanged, this, &IPlatform::audioDeviceChanged,
            Qt::DirectConnection);
    connect(_inetWatcher, &Mac::InetWatcher::deviceChanged, this, &IPlatform::inetDeviceChanged, Qt::DirectConnection);
}

void MacPlatform::appInit()
{
    Common::appInit();
}

namespace {

using Mac::Os::Window;

constexpr unsigned long cNormalStyleClear = Window::FullSizeContentView | Window::Resizable | Window::Titled;
constexpr unsigned long cNormalStyleClearFromFullScreen = cNormalStyleClear | Window::FullScreen;
constexpr unsigned long cNormalStyleAdd = Window::FullSizeContentView | Window::Titled;
constexpr unsigned long cFullScreenStyleClear = Window::FullScreen | Window::Resizable | Window::Titled;

void changeStyle(QWindow* window, unsigned long clear, unsigned long add)
{
    Window::setStyleMask(window, (Window::styleMask(window) & ~clear) | add);
}

void windowedLook(QWindow* window, unsigned long clear)
{
    changeStyle(window, clear, cNormalStyleAdd);
    Window::hideTitle(window);
    Window::hideZoomButton(window);
}

} // namespace

// The window notifications of the desktop are the window's own active and state signals.
void MacPlatform::setPlatformWinId(void* view)
{
    _view = view;
    QWindow* window = Window::fromNativeId(view);
    if (!window) {
        qCWarning(macPlatform) << "No window for the native id; its look is left alone";
        return;
    }
    windowedLook(window, cNormalStyleClear);

    connect(window, &QWindow::activeChanged, this, [this, window] {
        if (!window->isActive() || !streamStarted())
            return;
        const bool fullScreen = Window::styleMask(window) & Window::FullScreen;
        Mac::Os::Application::setPresentationOptions(fullScreen ? cStreamingFullScreenOptions
                                                                : cStreamingWindowOptions);
    });
    connect(window, &QWindow::windowStateChanged, this, [this, window](Qt::WindowState state) {
        const bool fullScreen = state == Qt::WindowFullScreen;
        if (fullScreen == _fullScreen)
            return;
        _fullScreen = fullScreen;
        fullScreen ? enteredFullScreen(window) : exitedFullScreen(window);
    });
    Window::setCollectionBehavior(window, cNormalCollection);
    _answerLaterStarts();
}

// Another start asks this one to come forward, where a click on the Dock icon would.
void MacPlatform::_answerLaterStarts()
{
    Mac::Os::SingleInstance::listen(this, [this] {
        qCInfo(macPlatform) << "Another start asked this one to come forward";
        emit newConnection();
        if (QWindow* shown = Window::fromNativeId(_view))
            Window::bringToFront(shown);
    });
}

void MacPlatform::enteredFullScreen(QWindow* window)
{
    Mac::Os::Application::setPresentationOptions(cStreamingFullScreenOptions);
    Window::setCollectionBehavior(window, cFullScreenCollection);
    changeStyle(window, cFullScreenStyleClear, Window::FullScreen);
    Mac::Os::Application::setMenuBarVisible(false);
    Window::hideZoomButton(window);
    if (uiModel())
        uiModel()->emitEnteredFullScreen();
}

void MacPlatform::exitedFullScreen(QWindow* window)
{
    if (uiModel() && uiModel()->isStreamPageOn())
        return;
    windowedLook(window, cNormalStyleClearFromFullScreen);
    Mac::Os::Application::setPresentationOptions(0);
    Window::setCollectionBehavior(window, cNormalCollection);
}

bool MacPlatform::streamStarted()
{
    return uiModel() && uiModel()->isStreamStarted();
}

void MacPlatform::closeWindow() const
{
    if (QWindow* window = Window::fromNativeId(_view))
        window->close();
}

void MacPlatform::deinit()
{
    Mac::Os::SingleInstance::release();
    _inetWatcher->deinit();
    Common::deinit();
}

QString MacPlatform::updatesPath(bool latest) const
{
    return UpdateFeed::channelBase(serviceSettings().updateRepository, latest);
}

// Runs before the application object exists, so the executable comes from the kernel.
void MacPlatform::readApplicationPath()
{
    _applicationPath = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// Raw input while the remote machine hides its cursor. The cursor's look is the cursor
// commander's, whose one override cursor is blank then: the application's override stack
// has that one owner. A hidden window (in the tray) refuses, and the commander asks again.
bool MacPlatform::toggleRawInput()
{
    if (!Mac::Os::Window::isVisible(_view))
        return false;
    _rawInput = !_rawInput;
    if (_rawInput) {
        ++_hideCount;
        qCDebug(macPlatform) << "Enable raw input, cursor is hidden." << _hideCount;
    } else {
        --_hideCount;
        qCDebug(macPlatform) << "Disable raw input, cursor is visible." << _hideCount;
    }
    return true;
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

std::optional<QByteArray> MacPlatform::decryptString(const QByteArray& stored)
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
    return Mac::Os::SingleInstance::claim();
}

bool MacPlatform::checkInternetConnection() const
{
    return Mac::Os::internetRouteExists();
}

// The desktop grants the microphone to every program of the user: there is no
// permission to wait for.
bool MacPlatform::audioAllowed()
{
    _microphoneAllowed = true;
    return _microphoneAllowed;
}

// A new instance of the executable, without this one's arguments. The update task asks from
// a pool thread, but the instance guard's notifier and the event loop are the GUI thread's:
// the relaunch runs there. A GUI thread that does not take it up in time (it may be waiting
// for that very task on its way out) starts nothing, and the update counts as failed.
bool MacPlatform::restartApp()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return _relaunch();
    const std::optional<bool> relaunched =
        CrossThread::callWithin(app, cRelaunchHandoverMs, [this] { return _relaunch(); });
    if (!relaunched)
        qCWarning(macPlatform) << "The relaunch was not taken up in time; this instance goes on";
    return relaunched.value_or(false);
}

// The instance is given up first: the new one would otherwise find it held and end as a
// second start.
bool MacPlatform::_relaunch()
{
    Mac::Os::SingleInstance::release();
    const QString program = _applicationPath.isEmpty() ? QCoreApplication::applicationFilePath() : _applicationPath;
    if (!QProcess::startDetached(program, {})) {
        qCWarning(macPlatform) << "The new instance did not start; this one goes on";
        // Held again, and answering: a later start must find this one, not a deaf holder.
        Mac::Os::SingleInstance::claim();
        _answerLaterStarts();
        return false;
    }
    QCoreApplication::quit();
    return true;
}

// The desktop has no privacy pane for the microphone.
void MacPlatform::openPreferences() const
{
    if (!_preferencesExplained.exchange(true))
        qCInfo(macPlatform) << "No system privacy settings to open on this desktop";
}

} // namespace Platform
