#include "controllers/SysTrayController.h"

#include "base/GTexts.h"
#include "base/Settings.h"
#include "controllers/IController.h"
#include "platform/IPlatform.h"
#include "platform/LaunchOptions.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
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
    delete _menu;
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

// The least the icon needs to be a way back: a picture, a click that restores, and a menu
// that restores or quits.
void SysTrayController::_makeIcon()
{
    _icon = new QSystemTrayIcon(QIcon(QStringLiteral(":/icons/tray.png")));
    _menu = new QMenu;
    _menu->addAction(QString(), this, &SysTrayController::restoreRequested);
    _menu->addAction(QString(), QCoreApplication::instance(), &QCoreApplication::quit);
    _retranslate();
    if (TextsManager::_gTexts)
        connect(TextsManager::_gTexts, &GTexts::textsChanged, this, &SysTrayController::_retranslate);
    _icon->setContextMenu(_menu);
    _icon->setToolTip(QCoreApplication::applicationName());
    connect(_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit restoreRequested();
    });
}

void SysTrayController::_retranslate()
{
    const QList<QAction*> actions = _menu->actions();
    const bool texts = TextsManager::_gTexts != nullptr;
    actions.at(0)->setText(texts ? TextsManager::_gTexts->get(GTexts::Txt_Global_Open) : QStringLiteral("Open"));
    actions.at(1)->setText(texts ? TextsManager::_gTexts->get(GTexts::Txt_SysTray_Exit) : QStringLiteral("Exit"));
}

void SysTrayController::start()
{
    const bool running = _trayAllowed();
    if (running) {
        if (!_icon)
            _makeIcon();
        _icon->show();
    }
    qCInfo(sysTrayController) << "Tray running:" << running;
    _running = running;
    emit runningChanged(_running);
}

bool SysTrayController::toggleTrayState()
{
    if (!_trayAllowed())
        return false;
    if (!_running) {
        start();
        return _running;
    }
    stop();
    return true;
}

// The icon and its menu are widgets: they go here, before the application object that
// takes the remaining widgets with it.
void SysTrayController::stop()
{
    delete _icon;
    _icon = nullptr;
    delete _menu;
    _menu = nullptr;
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

bool SysTrayController::canRestore() const
{
    return _running && iconVisible() && QSystemTrayIcon::isSystemTrayAvailable();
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
