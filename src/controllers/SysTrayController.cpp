#include "controllers/SysTrayController.h"

#include "base/Settings.h"
#include "controllers/IController.h"
#include "platform/IPlatform.h"
#include "platform/LaunchOptions.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QWindow>

Q_LOGGING_CATEGORY(sysTrayController, "SysTray Controller")

namespace Controllers {

SysTrayController::SysTrayController(Global::IController* controller, Platform::IPlatform* platform, QObject* parent)
    : QObject(parent),
      _controller(controller),
      _platform(platform)
{
}

SysTrayController::~SysTrayController()
{
    delete _icon;
}

void SysTrayController::setRoot(QWindow* root)
{
    _root = root;
    if (_controller && _controller->settings()->advancedSetting(Global::Settings::Advanced_ShowTrayIcon))
        start();
}

QWindow* SysTrayController::root() const
{
    return _root.data();
}

bool SysTrayController::_trayAllowed() const
{
    const Core::Video::FFMPEG::LaunchOptions* options = _platform ? _platform->getOptions() : nullptr;
    if (options && (options->sysTrayDisabled || options->tabletMode))
        return false;
    // The tray icon is a widget: it needs a QApplication.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable();
}

void SysTrayController::start()
{
    const bool running = _trayAllowed();
    if (running && !_icon) {
        _icon = new QSystemTrayIcon();
        if (_root)
            _icon->setIcon(_root->icon());
        _icon->show();
    }
    qCInfo(sysTrayController) << "Tray running:" << running;
    _running = running;
    emit runningChanged(_running);
}

void SysTrayController::stop()
{
    if (_icon)
        _icon->hide();
    _running = false;
    emit runningChanged(_running);
}

void SysTrayController::hideIcon()
{
    if (_icon)
        _icon->hide();
}

void SysTrayController::showIcon()
{
    if (_icon)
        _icon->show();
}

bool SysTrayController::iconVisible() const
{
    return _icon && _icon->isVisible();
}

void SysTrayController::setScreenSize(const QSize& size, float pixelRatio)
{
    _screenSize = size;
    _pixelRatio = pixelRatio;
}

void SysTrayController::setScreenGeometry(const QRect& geometry)
{
    _screenGeometry = geometry;
}

void SysTrayController::readMenuBarHeight()
{
    ++_menuBarReads;
    _menuBarHeight = 0;
}

} // namespace Controllers
