/*
 * Builds the Qt application, the QML engine and the models the pages bind to, then carries the
 * client through its window, its event loop and its teardown. The calls come in one order: the
 * constructor, start(), go() and shutdown(), the last also after a failed start(). Changes of
 * screen are passed to the controller as they happen, and a change of language reloads the one
 * translator and re-evaluates the texts. Quitting runs _onQuit() before go() returns; shutdown()
 * then frees the engine and the application object, which takes this object with it.
 */
#include "app/VtrlGui.h"

#include "app/GlobalHelper.h"
#include "app/NACacheFactory.h"
#include "app/UiProbe.h"
#include "base/Conf.h"
#include "base/GTexts.h"
#include "controller/Controller.h"
#include "controllers/ModalsController.h"
#include "controllers/QueueController.h"
#include "controllers/SettingsController.h"
#include "controllers/StreamingController.h"
#include "controllers/SysTrayController.h"
#include "controllers/Tutor.h"
#include "controllers/UserController.h"
#include "net/NetManager.h"
#include "platform/IPlatform.h"
#include "platform/mac/os/Application.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"
#include "ui/TERMController.h"
#include "ui/pages/HomePage.h"
#include "video/GLUnderItem.h"
#include "view/AlertModel.h"
#include "view/AudioModel.h"
#include "view/ChangelogModel.h"
#include "view/DetachedLayer.h"
#include "view/INavigationController.h"
#include "view/Navigation.h"
#include "view/NavigationManager.h"
#include "view/NavigationQml.h"
#include "view/PinCursorImageProvider.h"
#include "view/QueueModel.h"
#include "view/SettingsModel.h"
#include "view/SpeedtestModel.h"
#include "view/StreamModel.h"
#include "view/TextCursorRest.h"
#include "view/TextsQml.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"
#include "view/User.h"
#include "view/UserView.h"
#include "view/VideoRecordingModel.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QScreen>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>

#include <cmath>
#include <memory>

namespace Global {

namespace {

// Logical size to physical pixels, rounded to the nearest: 1536x864 at a ratio of 1.25 gives
// 1920x1080.
QSize pixelSize(const QSize& size, qreal ratio)
{
    return QSize(static_cast<int>(std::lround(size.width() * ratio)),
                 static_cast<int>(std::lround(size.height() * ratio)));
}

// Both spellings of a language code; the underscore one names the file and is saved.
QString normalised(QString code)
{
    // Without a saved choice the system decides, by the first two letters of its locale: de_AT
    // gives "de".
    if (code.isEmpty())
        code = QLocale::system().name().left(2);
    code.replace(QLatin1Char('-'), QLatin1Char('_'));
    // Only a bare "pt" is mapped; a code that brings its region, such as "pt-PT", stays pt_PT.
    if (code == QLatin1String("pt"))
        code = QStringLiteral("pt_BR");
    return code;
}

// The form handed to the user controller and the service: "pt_BR" becomes "pt-BR". The parameter
// is a copy, so the caller's string keeps its underscore.
QString dashForm(QString code)
{
    return code.replace(QLatin1Char('_'), QLatin1Char('-'));
}

const QString cEnglish = QStringLiteral("en");

// Regional forms such as "en_GB" count too. The answer only chooses between a debug line and a
// warning at start-up; the fallback to English is the same either way.
bool isEnglish(const QString& code)
{
    return code == QLatin1String("C") || code == QLatin1String("POSIX") || code.startsWith(cEnglish);
}

} // namespace

// Everything in the initialiser list is made before the QApplication, which comes in the body, so
// those constructors must not need one. The initialisers run in the order the members are
// declared, whatever the order here, and some use earlier ones: _pageManager takes _modals,
// _termController takes _pageManager and _helper takes _uiModel. Those must stay declared first.
VtrlGui::VtrlGui(int& argc, char** argv, Conf* conf, Controller* controller, Platform::IPlatform* platform,
                 QObject* parent)
    : QObject(parent),
      _conf(conf),
      _platform(platform),
      _modals(new VtrlUI::ModalDialogs(controller, this)),
      _pageManager(new VtrlUI::PageManager(conf, controller, platform, _modals, this)),
      _uiModel(new VtrlUI::UIModel(controller)),
      _controller(controller),
      _termController(new VtrlUI::TERMController(_pageManager, controller, this)),
      _updModel(new VtrlUI::UpdaterModel(this)),
      _speedtestModel(new VtrlUI::SpeedtestModel(this)),
      _audioModel(new VtrlUI::AudioModel(this)),
      _settingsModel(new VtrlUI::SettingsModel(this)),
      _changelogModel(new VtrlUI::ChangelogModel(this)),
      _streamModel(new VtrlUI::StreamModel(this)),
      _queueModel(new VtrlUI::QueueModel(this)),
      _alertModel(new VtrlUI::AlertModel(this)),
      _videoRecordingModel(new VtrlUI::VideoRecordingModel(this)),
      _helper(new GlobalHelper(platform, controller, _uiModel, this, this)),
      _navigationManager(new VtrlUI::NavigationManager(this)),
      // A client built again in the same process (tests) finds the table taken down.
      _texts(TextsManager::_gTexts ? TextsManager::_gTexts : (TextsManager::_gTexts = new GTexts)),
      _naFactory(new NACacheFactory),
      _tray(controller->sysTrayCtrl())
{
    // The table is deleted together with this object; the explicit C++ ownership set further down
    // keeps the QML engine's garbage collector from taking it earlier.
    _texts->setParent(this);

    _uiModel->setUpdModel(_updModel);
    _uiModel->setSpeedtestModel(_speedtestModel);
    _uiModel->setAudioModel(_audioModel);
    _uiModel->setSettingsModel(_settingsModel);
    _uiModel->setChangelogModel(_changelogModel);
    _uiModel->setStreamModel(_streamModel);
    _uiModel->setQueueModel(_queueModel);
    _uiModel->setAlertModel(_alertModel);
    _uiModel->setVideoRecordingModel(_videoRecordingModel);

    // QApplication keeps references to argc and argv, so both must outlive it; that is why argc is
    // passed by reference all the way down. Fonts, the engine and the window need this object, so
    // it comes before them.
    _app = new QApplication(argc, argv);
    _cursorRest = new VtrlUI::TextCursorRest;
    // The bundled typeface (Latin with Romanian diacritics, Cyrillic) for every text.
    for (const QString& face : QDir(QStringLiteral(":/fonts")).entryList({QStringLiteral("*.otf")}))
        if (QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + face) < 0)
            qWarning() << "The bundled font" << face << "could not be loaded";
    QApplication::setFont(QFont(QStringLiteral("Inter")));

    // The engine has no parent and is deleted by hand in shutdown(), while the models still exist.
    // It takes ownership of the image provider but not of the network factory, which shutdown()
    // detaches and deletes itself. The translator is the engine's child and must not be used once
    // the engine is gone.
    _engine = new QQmlApplicationEngine;
    _engine->setNetworkAccessManagerFactory(_naFactory);
    _engine->addImageProvider(QStringLiteral("pincursor"), new VtrlUI::PinCursorImageProvider);
    _translator = new QTranslator(_engine);

    // The QML types must be known before main.qml is loaded, or its imports fail.
    qmlRegisterType<Core::UI::GLUnderItem>("VtrlQml", 1, 0, "GLUnderItem");
    // Meta-types are looked up by the name as it is written, so each spelling of the same pointer
    // type is registered.
    qRegisterMetaType<Core::UI::GLUnderItem*>("GLUnderItem*");
    qRegisterMetaType<Core::UI::GLUnderItem*>("UI::GLUnderItem*");
    qRegisterMetaType<Core::UI::GLUnderItem*>("Core::UI::GLUnderItem*");
    VtrlUI::DetachedLayer::registerQmlType();
    VtrlUI::Navigation::registerQmlTypes();
    qRegisterMetaType<Qt::WindowState>("Qt::WindowState");
    qRegisterMetaType<QWindow::Visibility>("QWindow::Visibility");

    _engine->addImportPath(QStringLiteral(":/"));
    _engine->addPluginPath(QStringLiteral(":/"));
    QQmlEngine::setObjectOwnership(_texts, QQmlEngine::CppOwnership);

    // Set before start() loads main.qml, so the first evaluation of its bindings already finds
    // these names. The objects are not handed over: the context only refers to them, and they must
    // outlive the engine.
    QQmlContext* root = _engine->rootContext();
    root->setContextProperty(QStringLiteral("cppConf"), _conf);
    root->setContextProperty(QStringLiteral("cppModalDialogs"), _modals);
    root->setContextProperty(QStringLiteral("cppPageMgr"), _pageManager);
    root->setContextProperty(QStringLiteral("cppUIModel"), _uiModel);
    root->setContextProperty(QStringLiteral("termCtrl"), _termController);
    root->setContextProperty(QStringLiteral("updModel"), _updModel);
    root->setContextProperty(QStringLiteral("speedtestModel"), _speedtestModel);
    root->setContextProperty(QStringLiteral("audioModel"), _audioModel);
    root->setContextProperty(QStringLiteral("settingsModel"), _settingsModel);
    root->setContextProperty(QStringLiteral("changelogModel"), _changelogModel);
    root->setContextProperty(QStringLiteral("streamModel"), _streamModel);
    root->setContextProperty(QStringLiteral("queueModel"), _queueModel);
    root->setContextProperty(QStringLiteral("alertModel"), _alertModel);
    root->setContextProperty(QStringLiteral("videoRecordingModel"), _videoRecordingModel);
    root->setContextProperty(QStringLiteral("theUser"), _uiModel->user()->view());
    root->setContextProperty(QStringLiteral("gHelper"), _helper);
    root->setContextProperty(QStringLiteral("cppNavManager"), _navigationManager);

    // The tray's windows have engines of their own; each gets a view on the one table.
    VtrlUI::registerTextsSingleton();
    _pageManager->setPMClient(this);

    // Direct, so that the whole wait in _onQuit() happens inside the signal. A queued call would
    // be left for an event loop that has already ended.
    connect(_app, &QCoreApplication::aboutToQuit, this, &VtrlGui::_onQuit, Qt::DirectConnection);
    // A direct connection shows the dialog within the emission, on the emitting thread. After
    // escaping, a message with "<b>" appears with those characters instead of turning bold.
    connect(
        _controller, &Controller::serviceMessage, this,
        [this](const QString& message, uint) {
            // The service's words are shown as they are, never as markup.
            _modals->show(
                _texts->get(GTexts::Txt_Global_WARNING).toUpper(), message.toHtmlEscaped(),
                {_texts->get(GTexts::Txt_Global_OK)}, [](int) { return true; }, 0, QString(), 500, 350, 60, 60, false,
                true);
        },
        Qt::DirectConnection);
    connect(_controller, &Controller::languageChanged, this, &VtrlGui::changeTranslation);
    // Full screen belongs to the stream, so its page is brought up, except on the Terminate page,
    // which must not be replaced.
    connect(_uiModel, &VtrlUI::UIModel::didEnterFullScreen, this, [this] {
        if (_pageManager->currentPage() != VtrlUI::PageID::Terminate)
            _pageManager->showPage(VtrlUI::PageID::Streaming);
    });
    connect(_streamModel, &VtrlUI::StreamModel::streamPageOnChanged, this, [this](bool on) {
        // Read at each change of the stream page, so a changed setting counts without
        // reconnecting. While it is off, the icon is neither hidden nor shown from here.
        if (!_controller->settingsCtrl()->advancedSetting(Settings::Advanced_ShowTrayIcon))
            return;
        if (on)
            _tray->hideIcon();
        else
            _tray->showIcon();
    });
}

// Both connections end before the members do. Disconnecting one that was never made, as after a
// failed start(), does nothing.
VtrlGui::~VtrlGui()
{
    disconnect(_refreshRateConnection);
    disconnect(_geometryConnection);
}

// Returns false only when main.qml yields no window. What follows that check relies on _window;
// shutdown() must cope without it, because the caller runs it after a failure too.
bool VtrlGui::start()
{
    // Five rounds of 20 ms give events that are already under way at least 100 ms to be handled
    // before any page is made.
    for (int i = 0; i < 5; ++i) {
        QThread::msleep(20);
        QCoreApplication::processEvents();
    }
    // The render type is a default that reaches only text items created afterwards, so it has to
    // come before the load.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    // Before the first page: a text read once would otherwise stay English.
    _loadStartTranslation();
    _engine->load(QUrl(QStringLiteral("qrc:/main.qml")));

    // The engine's own root, not whatever window the process happens to have first.
    const QList<QObject*> roots = _engine->rootObjects();
    // A qrc address loads synchronously, so the list is complete here. It is empty when the QML
    // failed, and a root that is not a window casts to null; both end the start.
    auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
    if (!window) {
        qCritical() << "The main window could not be created from \"qrc:/main.qml\"; see the QML errors above";
        return false;
    }
    _window = window;

    // The window is the context object of these connections, so they end with it and the lambdas
    // cannot run on a destroyed window.
    connect(_uiModel, &VtrlUI::UIModel::requestHideWindow, _window, [this] { hideWindowMac(_window); });
    connect(_uiModel, &VtrlUI::UIModel::requestRestoreWindow, _window, [this] {
        _controller->restoreWindow();
        _window->raise();
        _window->requestActivate();
    });
    // winId() creates the native window if there is none yet, so the platform has a real handle
    // before the controller is initialised.
    _platform->setPlatformWinId(reinterpret_cast<void*>(_window->winId()));
    _controller->init(qobject_cast<QQuickWindow*>(_window), _uiModel);
    // The language the first pages were made in; the service is not told at start-up.
    _controller->setLanguage(_startLanguage.toStdString());
    _controller->userCtrl()->setCurrentLanguage(_startLanguage);

    // The in-stream controls reach the pages and the generic dialog through these.
    _controller->streamingCtrl()->setUiHooks(
        {[this] { _pageManager->showPage(VtrlUI::PageID::Home); },
         [this](const Controllers::StreamingController::Dialog& dialog, std::function<bool(int)> callback) {
             _modals->show(dialog.title, dialog.text, dialog.buttons, std::move(callback), dialog.defaultButton,
                           QString(), dialog.width, dialog.height, dialog.iconWidth, dialog.iconHeight, false, true);
         }});
    _tray->setRoot(_window);
    // The queue's refused starts in the generic dialog's ready-made notices.
    connect(_controller->queueCtrl(), &Controllers::QueueController::subscriptionNeeded, _modals,
            &VtrlUI::ModalDialogs::showActivateSubscriptionDialog);
    connect(_controller->queueCtrl(), &Controllers::QueueController::userBlocked, _modals,
            &VtrlUI::ModalDialogs::showUserBlockedDialog);
    _engine->rootContext()->setContextProperty(QStringLiteral("systrayCtrl"), _tray);
    _helper->setWindow(_window);
    UiProbe::startFromEnvironment(window, this);

    // The window's own screen first, then the primary one, then the first in the list. With none
    // at all the client still starts, and onScreenChanged() publishes the values once a screen
    // appears.
    QScreen* screen = _window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty())
        screen = QGuiApplication::screens().first();
    if (screen) {
        const qreal ratio = screen->devicePixelRatio();
        qDebug() << "Screen geometry:" << screen->geometry() << ", size:" << screen->size()
                 << "\n\tphys size (mm):" << screen->physicalSize()
                 << "human resolution:" << pixelSize(screen->size(), ratio)
                 << "\n\tavil geom:" << screen->availableGeometry() << "avail size:" << screen->availableSize()
                 << "\n\tpixel ratio:" << ratio << "eff pixel ratio:" << _window->devicePixelRatio()
                 << "depth:" << screen->depth() << "\n\tDPI:" << screen->logicalDotsPerInch()
                 << "phys DPI:" << screen->physicalDotsPerInch() << "\n\t" << screen->name() << screen->model()
                 << screen->manufacturer();
        connectScreenGeometry(screen, true);
        publishScreen(screen, screen->size(), false);
    } else {
        qWarning() << "Failed to obtain the screen, skipping info";
    }
    // Also without a screen now: the window reports the one it gets later.
    connect(_window, &QWindow::screenChanged, this, &VtrlGui::onScreenChanged);

    connect(this, &VtrlGui::hideVtrl, _window, [this] { _window->hide(); });
    connect(this, &VtrlGui::restoreVtrl, _window, [this] {
        _window->show();
        _window->raise();
        _window->requestActivate();
    });
    // Signal to signal: the tray's request goes out again as restoreVtrl, and the lambda above
    // shows, raises and activates the window.
    connect(_tray, &Controllers::SysTrayController::restoreRequested, this, &VtrlGui::restoreVtrl);
    _platform->startLocalServer();

    // These names appear after main.qml is loaded; adding them to the root context makes bindings
    // that looked for them evaluate again.
    QQmlContext* root = _engine->rootContext();
    root->setContextProperty(QStringLiteral("modalsCtrl"), _controller->modalsCtrl());
    root->setContextProperty(QStringLiteral("streamingCtrl"), _controller->streamingCtrl());
    root->setContextProperty(QStringLiteral("queueCtrl"), _controller->queueCtrl());

    _controller->navigationController()->addNavigationSender(0, _navigationManager);
    _controller->navigationController()->addNavigationSender(1, _pageManager);
    return true;
}

// Blocks until the application quits. By the time it returns, _onQuit() has stopped the
// controller, and shutdown() is still to come.
int VtrlGui::go()
{
    return QApplication::exec();
}

// The window's own screen: on several displays the primary one may run at another rate.
void VtrlGui::publishScreen(QScreen* screen, const QSize& size, bool refreshFirst)
{
    // The size comes in logical units and is saved in pixels along with the ratio, so 1440x900 at
    // 2 is saved as 2880x1800. The geometry is saved in logical units as it is.
    const qreal ratio = screen->devicePixelRatio();
    const float refresh = static_cast<float>(screen->refreshRate());
    // The rate is saved once either way; the flag only decides whether it goes before the size, as
    // on a change of screen, or after it.
    if (refreshFirst)
        _controller->saveRefreshRate(refresh);
    _controller->saveScreenSize(pixelSize(size, ratio), static_cast<float>(ratio));
    if (!refreshFirst)
        _controller->saveRefreshRate(refresh);
    _controller->saveTraySize(0);
    _controller->saveScreenGeometry(screen->geometry());
}

// Only one screen is followed at a time, so the previous connection is dropped first. The flag
// changes nothing but the layout of the debug lines. The lambda may keep the plain screen pointer
// because the screen is the sender: its connection ends when it is destroyed.
void VtrlGui::connectScreenGeometry(QScreen* screen, bool withGeometryLine)
{
    disconnect(_geometryConnection);
    _geometryConnection =
        connect(screen, &QScreen::geometryChanged, this, [this, screen, withGeometryLine](const QRect& rect) {
            const qreal ratio = screen->devicePixelRatio();
            const QSize size = pixelSize(rect.size(), ratio);
            if (withGeometryLine) {
                qDebug() << "GeometryChanged" << screen;
                qDebug() << "\trefreshRate:" << screen->refreshRate();
                qDebug() << "\tsize:" << size;
                qDebug() << "\tpr:" << ratio;
                qDebug() << "   geom:" << screen->geometry();
            } else {
                qDebug() << "GeometryChanged " << screen;
                qDebug() << "\trefreshRate: " << screen->refreshRate();
                qDebug() << "\tsize: " << size;
                qDebug() << "\tpr: " << ratio;
            }
            // The logical size goes in, not the scaled one above, because publishScreen() scales
            // it itself. At a ratio of 2, 1440x900 scaled twice would be saved as 5760x3600.
            publishScreen(screen, rect.size(), false);
        });
}

void VtrlGui::onScreenChanged(QScreen* screen)
{
    // A window can be left without a screen for a while, for example when a display is unplugged.
    // The last published values then stay until the next screen comes.
    if (!screen)
        return;
    const qreal ratio = screen->devicePixelRatio();
    qDebug() << "ScreenChanged" << screen;
    qDebug() << "\trefreshRate:" << screen->refreshRate();
    qDebug() << "\tsize:" << pixelSize(screen->size(), ratio);
    qDebug() << "\tpr:" << ratio;
    qDebug() << "   geom:" << screen->geometry();
    disconnect(_refreshRateConnection);
    // The lambda asks the window for its screen when the rate changes, rather than keeping the one
    // passed in, so the rate saved is that of the screen the window is on at that moment.
    _refreshRateConnection = connect(screen, &QScreen::refreshRateChanged, this, [this] {
        if (_window && _window->screen())
            _controller->saveRefreshRate(static_cast<float>(_window->screen()->refreshRate()));
    });
    connectScreenGeometry(screen, false);
    publishScreen(screen, screen->size(), true);
}

// Hidden only behind a tray icon that can bring the window back; otherwise a close quits.
void VtrlGui::hideWindowMac(QWindow* window)
{
    if (_tray && _tray->canRestore())
        Platform::Mac::Os::Application::hide(window);
    else
        QCoreApplication::quit();
}

// Tells _onQuit() whether work is still running: a raised page spinner, a queue connection that is
// up or being made, or a session. Without a net manager the queue counts as idle. The spinner also
// covers the worker in changeTranslation(), which holds it up during its calls.
bool VtrlGui::busy() const
{
    const Core::Net::NetManager* net = _controller->netManager();
    return _controller->theUser()->pageSpinner() > 0 ||
           (net && (net->isQueueConnected() || net->isQueueConnecting())) || _controller->sessionInProgress();
}

// Asks the controller to close, then waits for busy() to clear, for a limited number of steps.
// Every path ends in one stop(true). When nothing is running, it stops at once without sleeping.
void VtrlGui::_onQuit()
{
    qDebug() << "\t\t\tQuitting...";
    _controller->beginShutdown();
    _controller->normalClose();
    if (!busy()) {
        _controller->stop(true);
        qInfo() << "Threads finished!";
        return;
    }
    QThread::msleep(cQuitStepMs);
    // The main loop has ended by now, so events queued by other threads are delivered only by the
    // calls here; without them, state that changes through such events would stay busy until the
    // timeout.
    QCoreApplication::processEvents();
    qDebug() << "\t\t\tWaiting for threads to finish...";
    // The first sleep is already counted. With _quitSteps at 3, busy() is asked after the first,
    // second and third sleep, and the third answer ends the wait whatever it is.
    int count = 1;
    for (;;) {
        const bool stillBusy = busy();
        if (!stillBusy || count >= _quitSteps) {
            _controller->stop(true);
            if (count >= _quitSteps)
                qWarning() << "Timeout waiting for quitting!";
            else
                qInfo() << "Threads finished!";
            return;
        }
        ++count;
        QThread::msleep(cQuitStepMs);
        QCoreApplication::processEvents();
    }
}

// Takes things down from the users to what they use: settings are stored first, then the tray
// stops, then windows, engine and application object go. It follows both a finished go() and a
// failed start(), so it cannot count on a window.
void VtrlGui::shutdown()
{
    qDebug() << "\t\t\tShutting down...";
    // Pages still loading finish, or fail, while the engine goes: nobody waits for them now.
    _pageManager->abandonLoading();
    if (_platform)
        _platform->endCrashReportSession();
    if (_controller) {
        // After a normal quit this is the second call, since _onQuit() made the first. After a
        // failed start() the event loop never ran, so aboutToQuit was not sent and this is the
        // first.
        _controller->beginShutdown();
        // While the models still exist: the values they hold are what is stored.
        _controller->settingsCtrl()->flush();
        _controller->settingsCtrl()->saveBrightnessSettings();
    }
    _tray->stop();
    // The engine lives on for a few steps, so it has to let go of the factory before the factory
    // is deleted.
    _engine->setNetworkAccessManagerFactory(nullptr);
    delete _naFactory;
    _naFactory = nullptr;

    // All windows of the process, not just the main one, give up their graphics resources and
    // disappear while the engines behind them still exist.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window)) {
            quick->releaseResources();
            quick->setVisible(false);
        }
    }
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* quick = qobject_cast<QQuickWidget*>(widget)) {
            // The empty source deletes the widget's root item. Only then is its engine's component
            // cache cleared, so no living object loses the type it was made from.
            quick->setSource(QUrl());
            if (QQmlEngine* engine = quick->engine()) {
                engine->collectGarbage();
                engine->clearComponentCache();
            }
        }
    }
    if (_engine) {
        _engine->collectGarbage();
        // No clearing of its component cache first: a page may still be compiling on the
        // engine's loader thread, and clearing frees the types under it. Deleting the engine
        // stops that thread before it frees the cache.
        delete _engine;
        _engine = nullptr;
    }
    // processEvents() does not carry out every deleteLater(), so the pending deletions of all
    // objects are sent explicitly. They have to run while the application object still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    delete _cursorRest;
    _cursorRest = nullptr;
    // Takes this object with it.
    delete _app;
    // No member may be used from here on, because this object is already gone.
    qDebug() << "\t\t\tShutdown complete";
}

// The one translator is in the application's list at most once, however often the language
// changes: installing prepends it again each time.
bool VtrlGui::_installTranslator(bool install)
{
    // Removing a translator that is not installed does nothing, so the first call needs no special
    // case. The result is true only when the translator is now installed; a call that just removes
    // it returns false.
    QCoreApplication::removeTranslator(_translator);
    return install && QCoreApplication::installTranslator(_translator);
}

// Qt also tries shorter names when the full one is missing: for "de_AT" it looks for ui_de_AT and
// then ui_de. Success therefore does not prove an exact match, and the callers take the locale
// from the translator's own language. A failed load empties the translator, which is the same
// object each time.
bool VtrlGui::loadTranslator(const QString& code)
{
    return _translator->load(QStringLiteral("ui_") + code, QStringLiteral(":/i18n"));
}

// Two groups of texts need two pushes: the engine re-evaluates bindings that use QML's translation
// functions, and the signal reaches those that read the text table.
void VtrlGui::retranslate()
{
    _engine->retranslate();
    emit _texts->textsChanged();
}

// The start-up counterpart of changeTranslation(): it neither saves the setting nor calls the
// service. It leaves the language actually shown in _startLanguage for start() to pass on. On a
// Portuguese system with nothing saved, that is "pt-BR" if the file loads and "en" if not.
void VtrlGui::_loadStartTranslation()
{
    qDebug() << "Loading system translation...";
    const QString code = normalised(_controller->settings()->language());
    QString status = QStringLiteral("NOT installed");
    QString shown = code;
    if (loadTranslator(code)) {
        qDebug() << "Success. Loaded:" << _translator->language();
        _conf->setLocale(QLocale(_translator->language()));
        if (_installTranslator(true)) {
            retranslate();
            status = QStringLiteral("installed");
        }
    } else {
        // English is the source language: a plain C or English system needs no file.
        if (isEnglish(code))
            qDebug() << "English interface, the texts' own language";
        else
            qWarning() << "Failed to load translations for locale:" << QLocale().name()
                       << QLocale::languageToString(QLocale().language());
        _conf->setLocale(QLocale(QLocale::English, QLocale::AnyCountry));
        shown = cEnglish;
    }
    _startLanguage = dashForm(shown);
    qDebug() << "Translator was" << status;
}

void VtrlGui::onPMLoaded()
{
    // The home page's first list brings its tutorial a second later, for a user who has not
    // seen all of it.
    if (auto* home = qobject_cast<VtrlUI::Pages::HomePage*>(_pageManager->page(VtrlUI::Home))) {
        Core::UI::Tutor* tutor = _controller->tutor();
        // The lambda has to cut its own connection, whose handle exists only after connect()
        // returns. The shared pointer is captured empty and filled by that assignment.
        auto first = std::make_shared<QMetaObject::Connection>();
        *first = connect(home, &VtrlUI::Pages::HomePage::gamesFetched, tutor, [first, tutor](int, bool ok) {
            // A failed fetch leaves the connection in place, so the next successful one still
            // brings the tutorial.
            if (!ok)
                return;
            disconnect(*first);
            // The tutor is the timer's context object: if it is destroyed within the second, the
            // call is dropped.
            QTimer::singleShot(1000, tutor, [tutor] { tutor->checkState(QStringLiteral("HomeScreen")); });
        });
    }
}

// Switches the running interface first and tells the service afterwards. For "pt" the code becomes
// pt_BR, the file is loaded, "pt_BR" is saved and the service gets "pt-BR". If no file loads, the
// translator is removed, the locale becomes English and the service gets "en".
void VtrlGui::changeTranslation(const QString& language)
{
    const QString code = normalised(language);
    qDebug() << "Loading translation:" << code;
    QString shown = code;
    if (loadTranslator(code)) {
        qDebug() << "Success. Loaded:" << _translator->language();
        _installTranslator(true);
        _conf->setLocale(QLocale(_translator->language()));
        _controller->settings()->saveLanguage(code);
    } else {
        qDebug() << "Reset to default translation";
        _installTranslator(false);
        _conf->setLocale(QLocale(QLocale::English, QLocale::AnyCountry));
        shown = cEnglish;
    }
    // After both branches, because a reset to English has to refresh the visible texts as well.
    retranslate();

    // The service gets a language the interface can actually show.
    const QString dash = dashForm(shown);
    _controller->userCtrl()->setCurrentLanguage(dash);
    // The worker gets copies of the controller pointer and the string, not this object, so nothing
    // in it touches the GUI object from the pool's thread.
    Controller* controller = _controller;
    QThreadPool::globalInstance()->start([controller, dash] {
        Core::User* user = controller->theUser();
        // Raised and lowered in a pair around the calls: busy() reports work for as long as the
        // count is above zero, so an early return between the two would make every later quit wait
        // for its timeout.
        user->enablePageSpinner(true);
        controller->setLanguage(dash.toStdString());
        controller->userCtrl()->updateLanguage(dash.toStdString());
        controller->retranslate();
        user->enablePageSpinner(false);
    });
}

void VtrlGui::onPageLoaded(VtrlUI::PageID)
{
}

} // namespace Global
