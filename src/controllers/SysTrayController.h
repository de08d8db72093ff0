#pragma once

#include "controllers/MenuItem.h"
#include "controllers/SysTrayAction.h"

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QSystemTrayIcon>

#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>

Q_DECLARE_LOGGING_CATEGORY(sysTrayController)

class QQuickWidget;
class QWindow;

namespace Cloud::Messages {
class Sender;
}
namespace Global {
class IController;
}
namespace Platform {
class IPlatform;
}

namespace Controllers {

// The kind of tray pop-up.
enum MessageType : int { MachineFound = 0 };

// The tray icon of the main window, its QML menu of recent games and shortcuts, and the
// pop-up that announces a machine found while the window was in the background. Lives on
// the GUI thread; only the history request runs on the REST pool. Constructed before the
// application object exists, so icon and windows are made only when the tray starts.
class SysTrayController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(bool sysTrayVisible READ sysTrayVisible WRITE setSysTrayVisible NOTIFY sysTrayVisibleChanged)
    Q_PROPERTY(QObject* lastGamesModel READ lastGamesModel NOTIFY lastGamesModelChanged)
    Q_PROPERTY(bool loginState READ loginState WRITE setLoginState NOTIFY loginStateChanged)
    Q_PROPERTY(bool messageVisible READ messageVisible WRITE setMessageVisible NOTIFY messageVisibleChanged)
    Q_PROPERTY(bool vmFound READ vmFound WRITE setVmFound NOTIFY vmFoundChanged)
    Q_PROPERTY(QList<QObject*> games READ games NOTIFY gamesChanged)
public:
    static constexpr int cMenuGames = 3;
    static constexpr int cMenuWidth = 270;

    SysTrayController(Global::IController* controller, Platform::IPlatform* platform, QObject* parent = nullptr);
    ~SysTrayController() override;

    // The history request's sender; the tray asks for no history without one.
    void setSender(Cloud::Messages::Sender* sender) { _sender = sender; }

    // Stores the tray's root, makes the pop-up, and starts the tray when the user wants the
    // icon (a tray switched off at launch switches the setting off).
    void setRoot(QWindow* root);
    QWindow* root() const;

    // Running means the system tray is available and not switched off at launch. Stopping
    // waits for the history request and takes icon and windows away; it must happen before
    // the application object goes.
    bool start();
    void stop();
    // The settings' switch: false when the tray cannot run.
    bool toggleTrayState();
    bool isRunning() const { return _running; }
    // The window may hide behind the icon only while a tray shows it: the icon and its
    // menu are then the way back.
    bool canRestore() const;

    void hideIcon();
    void showIcon();
    bool iconVisible() const;

    void setScreenSize(const QSize& size, float pixelRatio);
    void setScreenGeometry(const QRect& geometry);
    // Reads the height of the desktop's panels at the top of the screen, where the menu
    // opens; kept when above 0. The argument is not used.
    void setTraySize(int size);

    QSize screenSize() const { return _screenSize; }
    float pixelRatio() const { return _pixelRatio; }
    QRect screenGeometry() const { return _screenGeometry; }
    int menuBarHeight() const { return _menuBarHeight; }

    bool sysTrayVisible() const { return _sysTrayVisible; }
    void setSysTrayVisible(bool visible);
    QObject* lastGamesModel() const { return nullptr; }
    bool loginState() const { return _loginState; }
    void setLoginState(bool loggedIn);
    bool messageVisible() const { return _messageVisible; }
    void setMessageVisible(bool visible);
    bool vmFound() const { return _vmFound; }
    void setVmFound(bool found);
    QList<QObject*> games() const { return _games; }

    // The recent games, on the REST pool; one request at a time.
    void getHistory();
    bool historyBusy() const { return _historyBusy.load(); }
    // Where the pop-up of this width goes: the screen's top-right corner, under the menu bar.
    QPoint popupPosition(int popupWidth) const;
    // The icon's click: a plain or double click brings the window, any other opens the menu.
    void activate(QSystemTrayIcon::ActivationReason reason);
    QQuickWidget* menuWindow() const { return _menuWindow; }
    QQuickWidget* popupWindow() const { return _popupWindow; }

public slots:
    void setGames(const nlohmann::json& history);
    void updateTrayMenu();
    void setStreamStarted(bool started);
    Q_INVOKABLE void menuItemClicked(int index);
    Q_INVOKABLE void gameClicked(int appId, int platformId);
    Q_INVOKABLE void aboutToQuit();
    Q_INVOKABLE void hideTrayMessage();
    Q_INVOKABLE void heightChanged();
    Q_INVOKABLE void createPopup();
    Q_INVOKABLE void showPopupMessage(int type);
    Q_INVOKABLE void hidePopupMessage();
    Q_INVOKABLE void popupClicked();
    Q_INVOKABLE void popupSizeChanged();

signals:
    void runningChanged(bool running);
    // A click on the icon, a menu entry or the pop-up: the main window comes forward.
    void restoreRequested();
    void sysTrayVisibleChanged();
    void lastGamesModelChanged();
    void loginStateChanged();
    void messageVisibleChanged();
    void vmFoundChanged();
    void trayAction(Controllers::SysTrayAction action);
    void newMenuData(bool value);
    void gamesChanged();

private:
    bool _trayAllowed() const;
    void _makeIcon();
    QQuickWidget* _makeWindow(const QUrl& source, bool withModels);
    void _dropWindow(QQuickWidget*& window);
    void _placeMenu();
    void _hideMenu();
    bool _clicksAllowed() const;

    Global::IController* _controller;
    Platform::IPlatform* _platform;
    Cloud::Messages::Sender* _sender = nullptr;
    QPointer<QWindow> _root;
    QSystemTrayIcon* _icon = nullptr;
    QQuickWidget* _menuWindow = nullptr;
    QQuickWidget* _popupWindow = nullptr;
    bool _running = false;
    QSize _screenSize{1920, 1080};
    float _pixelRatio = 1.0f;
    QRect _screenGeometry{0, 0, 1920, 1080};
    int _menuBarHeight = 0;

    bool _sysTrayVisible = false;
    bool _loginState = false;
    bool _messageVisible = false;
    bool _vmFound = false;
    MenuItem _items[cMenuGames];
    QList<QObject*> _games;

    std::atomic<bool> _historyBusy{false};
    std::atomic<bool> _newMenuData{false};
    mutable std::mutex _historyLock;
    nlohmann::json _history;
};

} // namespace Controllers

Q_DECLARE_METATYPE(Controllers::SysTrayAction)
