#pragma once

#include "controllers/SysTrayAction.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

Q_DECLARE_LOGGING_CATEGORY(sysTrayController)

class QMenu;
class QSystemTrayIcon;
class QWindow;

namespace Global {
class IController;
}
namespace Platform {
class IPlatform;
}

namespace Controllers {

// The tray icon of the main window. Constructed before the application object exists,
// so the icon itself is made only when the tray starts.
class SysTrayController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
public:
    SysTrayController(Global::IController* controller, Platform::IPlatform* platform, QObject* parent = nullptr);
    ~SysTrayController() override;

    // Stores the tray's root and starts the tray when the user wants the icon.
    void setRoot(QWindow* root);
    QWindow* root() const;

    // Running means the system tray is available and not switched off at launch. Stopping
    // takes the icon away; it must happen before the application object goes.
    void start();
    void stop();
    bool isRunning() const { return _running; }
    // The tray setting changed: stops a running tray, starts a stopped one. False when the
    // tray may not or cannot run.
    bool toggleTrayState();
    // The window may hide behind the icon only while a tray shows it: the icon and its
    // menu are then the way back.
    bool canRestore() const;

    void hideIcon();
    void showIcon();
    bool iconVisible() const;

    void setScreenSize(const QSize& size, float pixelRatio);
    void setScreenGeometry(const QRect& geometry);
    // The menu bar's height; this desktop has none, so it reads 0.
    void readMenuBarHeight();

    QSize screenSize() const { return _screenSize; }
    float pixelRatio() const { return _pixelRatio; }
    QRect screenGeometry() const { return _screenGeometry; }
    int menuBarHeight() const { return _menuBarHeight; }
    int menuBarReads() const { return _menuBarReads; }

signals:
    void runningChanged(bool running);
    // A click on the icon or the menu's first entry.
    void restoreRequested();
    // The user chose an entry of the tray menu.
    void trayAction(Controllers::SysTrayAction action);

private:
    bool _trayAllowed() const;
    void _makeIcon();
    void _retranslate();

    Global::IController* _controller;
    Platform::IPlatform* _platform;
    QPointer<QWindow> _root;
    QSystemTrayIcon* _icon = nullptr;
    QMenu* _menu = nullptr;
    bool _running = false;
    QSize _screenSize;
    float _pixelRatio = 1.0f;
    QRect _screenGeometry;
    int _menuBarHeight = 0;
    int _menuBarReads = 0;
};

} // namespace Controllers
