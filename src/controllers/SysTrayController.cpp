/*
 * Runs a tray icon with a QML menu of recent games and a separate QML pop-up. setRoot() makes the
 * pop-up and, when the setting allows it, calls start(), which builds icon and menu once and
 * afterwards just shows the icon again. A pool thread fetches the history and leaves it in
 * _history under a lock with _newMenuData set; the next opening of the menu carries it through
 * setGames() into _items. Clicks in the menu leave as signals or queue requests, and then the menu
 * hides. stop() waits on _historyBusy before it takes the widgets down.
 */
#include "controllers/SysTrayController.h"

#include "base/Settings.h"
#include "cloud/RestPool.h"
#include "cloud/actions/vanstore/History.h"
#include "cloud/messages/Sender.h"
#include "controllers/IController.h"
#include "platform/IPlatform.h"
#include "platform/LaunchOptions.h"
#include "platform/mac/os/Application.h"
#include "view/QueueModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QApplication>
#include <QIcon>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <thread>

Q_LOGGING_CATEGORY(sysTrayController, "SysTray Controller")

namespace Controllers {

namespace {

// Time the QML side gets between the clearing of the game list and its refill, and again between
// the refill and the placing of the menu.
constexpr int cRefillDelayMs = 100;
constexpr int cRetryMs = 10;
constexpr int cShutdownStepMs = 10;
constexpr int cShutdownSteps = 1000;

// The first occurrence of every name stays; then at most the menu's number of entries.
nlohmann::json distinctRecent(const nlohmann::json& list)
{
    // For the names A, B, A, C, D the loop keeps A, B, C, D and the trim leaves A, B, C. A null
    // list gives an empty array.
    nlohmann::json result = nlohmann::json::array();
    std::vector<std::string> names;
    for (const nlohmann::json& entry : list) {
        // An entry that is no object or has no string name counts as having the empty name, so
        // just the first of such entries stays.
        const std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                                     ? entry["name"].get<std::string>()
                                     : std::string();
        if (std::find(names.begin(), names.end(), name) != names.end())
            continue;
        names.push_back(name);
        result.push_back(entry);
    }
    while (result.size() > static_cast<std::size_t>(SysTrayController::cMenuGames))
        result.erase(result.size() - 1);
    return result;
}

// Reads one value of an entry, with the fallback when the entry is no object, the key is absent or
// the type differs; get() would throw on a wrong type. The last branch serves QString. An app_id
// sent as the string "12" gives the fallback, not 12.
template <typename T>
T field(const nlohmann::json& entry, const char* key, T fallback)
{
    if (!entry.is_object() || !entry.contains(key))
        return fallback;
    const nlohmann::json& value = entry[key];
    if constexpr (std::is_same_v<T, bool>)
        return value.is_boolean() ? value.get<bool>() : fallback;
    else if constexpr (std::is_same_v<T, int>)
        return value.is_number_integer() ? value.get<int>() : fallback;
    else
        return value.is_string() ? QString::fromStdString(value.get<std::string>()) : fallback;
}

} // namespace

SysTrayController::SysTrayController(Global::IController* controller, Platform::IPlatform* platform, QObject* parent)
    : QObject(parent),
      _controller(controller),
      _platform(platform)
{
    qRegisterMetaType<Controllers::SysTrayAction>("Controllers::SysTrayAction");
}

SysTrayController::~SysTrayController()
{
    stop();
}

void SysTrayController::setRoot(QWindow* root)
{
    _root = root;
    // The pop-up is made before the setting is looked at, so it exists even when the tray stays
    // off. The direct connection runs createPopup() before the next line.
    QMetaObject::invokeMethod(this, "createPopup", Qt::DirectConnection);
    Global::Settings* settings = _controller ? _controller->settings() : nullptr;
    if (!settings || !settings->advancedSetting(Global::Settings::Advanced_ShowTrayIcon))
        return;
    const Core::Video::FFMPEG::LaunchOptions* options = _platform ? _platform->getOptions() : nullptr;
    // The setting is known to be on here, so the toggle turns it off. start() still runs, finds
    // the tray not allowed and reports runningChanged(false).
    if (options && (options->sysTrayDisabled || options->tabletMode))
        settings->toggleAdvancedSetting(Global::Settings::Advanced_ShowTrayIcon);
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
    // The icon and the menu are widgets: they need a QApplication.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable();
}

void SysTrayController::_makeIcon()
{
    _icon = new QSystemTrayIcon(QIcon(QStringLiteral(":/icons/tray.png")), this);
    _icon->setToolTip(QCoreApplication::applicationName());
    connect(_icon, &QSystemTrayIcon::activated, this, &SysTrayController::activate);
    _menuWindow = _makeWindow(QUrl(QStringLiteral("qrc:/desktop/SystemTray/trayMenu.qml")), true);
}

QQuickWidget* SysTrayController::_makeWindow(const QUrl& source, bool withModels)
{
    auto* window = new QQuickWidget;
    // The QML looks these names up while it loads, so they are set before setSource(). Without a
    // UI model the two model names exist but are null.
    QQmlContext* context = window->rootContext();
    context->setContextProperty(QStringLiteral("systrayCtrl"), this);
    if (withModels) {
        VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
        context->setContextProperty(QStringLiteral("theUser"),
                                    model ? static_cast<QObject*>(model->user()->view()) : nullptr);
        context->setContextProperty(QStringLiteral("streamModel"),
                                    model ? static_cast<QObject*>(model->streamModel()) : nullptr);
    }
    window->setResizeMode(QQuickWidget::SizeViewToRootObject);
    window->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    window->setClearColor(Qt::transparent);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setSource(source);
    return window;
}

// May be called again: an existing icon is reused. runningChanged goes out on every call, even
// when the value stays the same.
bool SysTrayController::start()
{
    _running = _trayAllowed();
    if (_running) {
        if (!_icon)
            _makeIcon();
        _icon->show();
        // Covers a login that came before the tray ran; setLoginState() covers the other order.
        if (_loginState)
            getHistory();
    }
    qCInfo(sysTrayController) << "Tray running:" << _running;
    emit runningChanged(_running);
    return _running;
}

// Switching on goes through start() and returns its result. Switching off hides icon and menu but
// keeps both objects, so the next start() rebuilds nothing. While the tray is not allowed, nothing
// changes.
bool SysTrayController::toggleTrayState()
{
    if (!_trayAllowed())
        return false;
    if (!_running)
        return start();
    _hideMenu();
    if (_icon)
        _icon->hide();
    _running = false;
    emit runningChanged(_running);
    return true;
}

void SysTrayController::_dropWindow(QQuickWidget*& window)
{
    if (!window)
        return;
    window->hide();
    // The QML is unloaded before the context names become null; in the other order its bindings
    // would be evaluated again on null objects.
    window->setSource(QUrl());
    QQmlContext* context = window->rootContext();
    for (const char* name : {"systrayCtrl", "theUser", "streamModel"})
        context->setContextProperty(QString::fromLatin1(name), static_cast<QObject*>(nullptr));
    window->deleteLater();
    window = nullptr;
}

// The history request may still write the stored list: it ends first, within ten seconds.
void SysTrayController::stop()
{
    if (_historyBusy.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(cShutdownStepMs));
        QCoreApplication::processEvents();
        qCInfo(sysTrayController) << "\t\t\tWaiting for SysTray to finish...";
        // The sleep above was the first step, so at most 999 more of 10 ms follow. Events are
        // handled in between, so slots and timers can run while stop() is still on the stack.
        for (int step = 1; _historyBusy.load() && step < cShutdownSteps; ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(cShutdownStepMs));
            QCoreApplication::processEvents();
        }
        if (_historyBusy.load())
            qCWarning(sysTrayController) << "\t\t\tSysTray did not finish in time!";
    } else {
        qCInfo(sysTrayController) << "\t\t\tSysTray finished!";
    }
    _dropWindow(_menuWindow);
    _dropWindow(_popupWindow);
    // The icon is a widget: it goes here, before the application object.
    delete _icon;
    _icon = nullptr;
    const bool was = _running;
    _running = false;
    _sysTrayVisible = false;
    if (was)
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

void SysTrayController::setTraySize(int)
{
    const int height = Platform::Mac::Os::Application::menuBarHeight();
    if (height > 0)
        _menuBarHeight = height;
    qCDebug(sysTrayController) << "macOS menu bar height:" << _menuBarHeight;
}

void SysTrayController::setSysTrayVisible(bool visible)
{
    _sysTrayVisible = visible;
    emit sysTrayVisibleChanged();
}

void SysTrayController::setLoginState(bool loggedIn)
{
    _loginState = loggedIn;
    emit loginStateChanged();
    const Core::Video::FFMPEG::LaunchOptions* options = _platform ? _platform->getOptions() : nullptr;
    if (_running && loggedIn && !(options && options->forcedUpdate))
        getHistory();
}

void SysTrayController::setMessageVisible(bool visible)
{
    _messageVisible = visible;
    emit messageVisibleChanged();
}

void SysTrayController::setVmFound(bool found)
{
    _vmFound = found;
    emit vmFoundChanged();
}

void SysTrayController::getHistory()
{
    // The exchange stands last on purpose: it takes the busy flag only when a request really
    // starts. Taken earlier, the flag would stay set with no job to clear it, and later requests
    // would be refused.
    if (!_running || !_sender || _historyBusy.exchange(true))
        return;
    // The copy keeps the job on this sender if setSender() is called meanwhile. The job also uses
    // this object, which is why stop() waits for it.
    Cloud::Messages::Sender* sender = _sender;
    sender->pool().start([this, sender] {
        qCInfo(sysTrayController) << "Getting games history";
        Cloud::Actions::Vanstore::History history;
        const bool ok = history.execute(sender);
        const nlohmann::json reply = history.jsonResp();
        // A failed request or a reply without the data field leaves _history and _newMenuData
        // alone, so the menu keeps its last games.
        if (!ok) {
            if (reply.is_null())
                qCWarning(sysTrayController) << "   Json was not accepted!";
            else
                qCWarning(sysTrayController) << "   Json error: " << QString::fromStdString(reply.dump());
        } else if (!reply.is_object() || !reply.contains("data")) {
            qCWarning(sysTrayController) << "There is no [data] field in history!";
        } else {
            const nlohmann::json recent = distinctRecent(reply["data"]);
            qCInfo(sysTrayController) << "History: " << QString::fromStdString(recent.dump());
            {
                std::lock_guard<std::mutex> guard(_historyLock);
                _history = recent;
            }
            // Set after the list is stored, so a reader that sees the flag finds the new list.
            _newMenuData.store(true);
            qCInfo(sysTrayController) << "History updated!";
        }
        // Comes last: once the flag falls, stop() may go on, and the job touches nothing of this
        // object afterwards.
        _historyBusy.store(false);
    });
}

void SysTrayController::setGames(const nlohmann::json& history)
{
    // The timer fires in this object's thread whichever thread called, so the retry also brings
    // the work to the GUI thread. The list is captured by value and outlives the caller's.
    if (QThread::currentThread() != thread() || _historyBusy.load()) {
        QTimer::singleShot(cRetryMs, this, [this, history] { setGames(history); });
        return;
    }
    // With games on show the refill takes two passes: the first empties the list and comes back
    // after 100 ms, the second finds it empty and fills it. _games points into _items, so filling
    // at once would change objects that rows still display.
    if (!_games.isEmpty()) {
        qCDebug(sysTrayController) << "\t\t\t\tClearing old games from tray menu";
        _games.clear();
        emit gamesChanged();
        // The menu lets go of the old rows before the items are refilled.
        QTimer::singleShot(cRefillDelayMs, this, [this, history] { setGames(history); });
        return;
    }
    int k = 0;
    for (const nlohmann::json& entry : history.is_array() ? history : nlohmann::json::array()) {
        if (k >= cMenuGames)
            break;
        const nlohmann::json platforms =
            entry.is_object() && entry.contains("platform") ? entry["platform"] : nlohmann::json();
        // The first platform alone counts: [4, 7] gives 4, while an empty array, a missing key or
        // a first element that is no integer gives -1.
        const int platform = platforms.is_array() && !platforms.empty() && platforms[0].is_number_integer()
                                 ? platforms[0].get<int>()
                                 : -1;
        const QString name = field<QString>(entry, "name", QStringLiteral("unknown"));
        const int appId = field<int>(entry, "app_id", -1);
        const bool underEula = field<bool>(entry, "underEula", false);
        const QUrl icon(field<QString>(entry, "icon", QString()));
        _items[k].fill(name, appId, icon, platform, underEula);
        qCDebug(sysTrayController) << "\t\t\tAdding game to tray menu:" << name << "appId:" << appId
                                   << "platform:" << platform << "underEula:" << underEula << "icon:" << icon
                                   << "index:" << k;
        _games.push_back(&_items[k]);
        ++k;
    }
    emit gamesChanged();
    // The number of rows may have changed the menu's size, so the window is fitted again after the
    // QML has had time to lay out. _running is tested when the timer fires, since the tray may
    // have stopped by then.
    QTimer::singleShot(cRefillDelayMs, this, [this] {
        if (_running)
            _placeMenu();
    });
}

void SysTrayController::updateTrayMenu()
{
    if (!_newMenuData.load())
        return;
    if (QThread::currentThread() != thread() || _historyBusy.load()) {
        QTimer::singleShot(cRetryMs, this, &SysTrayController::updateTrayMenu);
        return;
    }
    _newMenuData.store(false);
    nlohmann::json history;
    {
        std::lock_guard<std::mutex> guard(_historyLock);
        history = _history;
    }
    setGames(history);
}

void SysTrayController::setStreamStarted(bool started)
{
    if (_running)
        emit newMenuData(!started);
}

void SysTrayController::activate(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
        emit restoreRequested();
        return;
    }
    // History fetched since the last opening enters the menu here. If old rows must go first, the
    // window appears before the refill ends, and setGames() places it again afterwards.
    updateTrayMenu();
    if (_menuWindow) {
        // A tool-tip window takes no focus on X11: shown and raised only.
        _menuWindow->show();
        _menuWindow->raise();
    }
    setSysTrayVisible(true);
    if (_running)
        _placeMenu();
}

// The window takes the menu's size too: a top-level view does not always follow its root.
void SysTrayController::_placeMenu()
{
    if (!_menuWindow || !_icon)
        return;
    if (const QQuickItem* menu = _menuWindow->rootObject())
        _menuWindow->resize(qRound(menu->width()), qRound(menu->height()));
    _menuWindow->move(_icon->geometry().x(), _menuBarHeight);
}

void SysTrayController::_hideMenu()
{
    if (_menuWindow)
        _menuWindow->hide();
    setSysTrayVisible(false);
}

// Clicks are dropped while the tray is off or the user's page spinner is above 0; a missing UI
// model does not block them.
bool SysTrayController::_clicksAllowed() const
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    return _running && !(model && model->user()->pageSpinner() > 0);
}

void SysTrayController::menuItemClicked(int index)
{
    // The bounds keep the cast below inside the enum: 0 to 3 pass, -1 and 4 are ignored.
    if (!_clicksAllowed() || index < MyGames || index > Profile)
        return;
    emit trayAction(static_cast<SysTrayAction>(index));
    emit restoreRequested();
    _hideMenu();
}

void SysTrayController::gameClicked(int appId, int platformId)
{
    if (!_clicksAllowed())
        return;
    emit restoreRequested();
    _hideMenu();
    if (VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr)
        emit model->requestAddToQueue(appId, platformId, false, true);
}

// The application's own quit: its aboutToQuit runs the orderly shut-down.
void SysTrayController::aboutToQuit()
{
    _hideMenu();
    QCoreApplication::quit();
}

void SysTrayController::hideTrayMessage()
{
    if (_running)
        _hideMenu();
}

void SysTrayController::heightChanged()
{
    if (_running)
        _placeMenu();
}

void SysTrayController::createPopup()
{
    if (_popupWindow || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    _popupWindow = _makeWindow(QUrl(QStringLiteral("qrc:/desktop/SystemTray/popupMessage.qml")), false);
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    if (VtrlUI::QueueModel* queue = model ? model->queueModel() : nullptr)
        connect(queue, &VtrlUI::QueueModel::focusIn, this, &SysTrayController::hidePopupMessage);
}

void SysTrayController::showPopupMessage(int type)
{
    qCInfo(sysTrayController) << "Show popup message: " << type;
    if (type != MachineFound)
        return;
    setMessageVisible(true);
    setVmFound(true);
    if (_popupWindow) {
        _popupWindow->show();
        _popupWindow->move(popupPosition(_popupWindow->width()));
    }
}

void SysTrayController::hidePopupMessage()
{
    // focusIn can arrive with no message up; the early return then keeps the change signals from
    // going out.
    if (!_messageVisible)
        return;
    qCInfo(sysTrayController) << "Hide popup message";
    setMessageVisible(false);
    setVmFound(false);
    if (_popupWindow)
        _popupWindow->hide();
}

void SysTrayController::popupClicked()
{
    // _root is a QPointer and turns null when the window is destroyed, so a late click ends here.
    if (!_root) {
        qCWarning(sysTrayController) << "Popup _wnd invalid!";
        return;
    }
    emit restoreRequested();
}

void SysTrayController::popupSizeChanged()
{
    // The width decides the left edge, so a resized pop-up must move to keep its right margin of
    // 10.
    if (_popupWindow)
        _popupWindow->move(popupPosition(_popupWindow->width()));
}

QPoint SysTrayController::popupPosition(int popupWidth) const
{
    // Dividing by the ratio turns device pixels into the units of the widget's width. A screen
    // 2880 wide at ratio 2 with a pop-up of 300 gives 1440 - 300 - 10 = 1130; with a menu bar of
    // 25, y is 75.
    const float x = float(_screenSize.width()) / _pixelRatio - float(popupWidth) - 10.0f;
    return {static_cast<int>(std::trunc(x)), _menuBarHeight + 50};
}

} // namespace Controllers
