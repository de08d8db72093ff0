#include "controller/Controller.h"

#include "base/Settings.h"
#include "cloud/actions/user/Login.h"
#include "cloud/google/Google.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "controllers/ChangelogController.h"
#include "controllers/ModalsController.h"
#include "controllers/QueueController.h"
#include "controllers/SettingsController.h"
#include "controllers/StreamingController.h"
#include "controllers/SysTrayController.h"
#include "controllers/Tutor.h"
#include "controllers/UpdateController.h"
#include "controllers/UserController.h"
#include "controllers/VideoRecorderController.h"
#include "events/Events.h"
#include "events/shortcuts/Sequence.h"
#include "events/shortcuts/Shortcuts.h"
#include "net/Client.h"
#include "net/LoopSocket.h"
#include "net/NetManager.h"
#include "net/SpeedTester.h"
#include "net/WSPinger.h"
#include "platform/IPlatform.h"
#include "platform/Info.h"
#include "video/GLUnderItem.h"
#include "video/ffmpeg/MacosDecoder.h"
#include "view/EventFilter.h"
#include "view/NavigationController.h"
#include "view/PinCursorImageProvider.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QCryptographicHash>
#include <QQuickWindow>
#include <QSslCertificate>

#include <limits>
#include <vector>

Q_LOGGING_CATEGORY(controller, "Controller")

namespace Global {

Controller::Controller(QObject* parent, Conf* conf, Platform::IPlatform* platform)
    : QObject(parent),
      _conf(conf),
      _platform(platform),
      _settings(new Settings(platform)),
      _netManager(new Core::Net::NetManager(this)),
      _settingsCtrl(new Controllers::SettingsController(_settings)),
      _sysTray(new Controllers::SysTrayController(this, platform, this)),
      _videoDecoder(new Core::Video::FFMPEG::MacosDecoder(this, platform ? platform->getOptions() : nullptr)),
      _cursorCommander(platform),
      _shortcuts(new Core::Events::Shortcuts::Shortcuts(this)),
      _sender(Cloud::Messages::Sender::makeSender(&_errorSender)),
      _errorSender(_sender.get())
{
    _settingsCtrl->restoreShortcuts(_shortcuts);
    for (int id = 0; id < Core::Events::Shortcuts::Shortcuts::cCount; ++id) {
        const auto shortcut = static_cast<Core::Events::Shortcuts::ShortcutID>(id);
        connect(_shortcuts->sequence(shortcut), &Core::Events::Shortcuts::Sequence::sequenceChanged, this,
                [this, shortcut] { _settings->saveShortcut(shortcut, _shortcuts->sequence(shortcut)->forSave()); });
    }
    // The QML pinned cursor follows the host's active image.
    _cursorCommander.setCursorChangedCallback([this] {
        const QCursor* active = _cursorCommander.activeCursor();
        const QPixmap pixmap = active ? active->pixmap() : QPixmap();
        VtrlUI::PinCursorImageProvider::setPixmap(pixmap);
        VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr;
        if (!stream)
            return;
        const qreal ratio = pixmap.isNull() ? 1.0 : pixmap.devicePixelRatio();
        stream->setPinCursorHotX(active ? active->hotSpot().x() : 0);
        stream->setPinCursorHotY(active ? active->hotSpot().y() : 0);
        stream->setPinCursorW(static_cast<int>(pixmap.width() / ratio));
        stream->setPinCursorH(static_cast<int>(pixmap.height() / ratio));
        stream->setPinCursorSeq(++_cursorSequence);
    });
    // Certificates a deployment or a test trusts besides the system's: read here once, for
    // every websocket, every REST request and the platform's update check and crash reports.
    const QByteArray extraCa = _settings->extraCaCertificates();
    if (!extraCa.isEmpty()) {
        Core::Net::Websocket::LoopSocket::addTrustedCaCertificates(QSslCertificate::fromData(extraCa, QSsl::Pem));
        Cloud::Http::TrustStore::addCaCertificates(extraCa.toStdString());
    }
    if (platform)
        platform->setServiceSettings({_settings->crashReportAddress(), _settings->updateRepository(), extraCa});
    _configureCloud();
}

// What the REST client takes from the one store: the client credentials by API host, the
// maintenance page's host and Google's sign-in; and what it gives back: every new triple of
// tokens.
void Controller::_configureCloud()
{
    const auto keys = [](const Settings::ApiClient& client) {
        return Cloud::Actions::User::ServerKeys{client.host.toStdString(), client.clientId.toStdString(),
                                                client.clientSecret.toStdString()};
    };
    std::vector<Cloud::Actions::User::ServerKeys> others;
    for (const Settings::ApiClient& client : _settings->otherApiClients())
        others.push_back(keys(client));
    Cloud::Actions::User::Login::configure(keys(_settings->apiClient()), others);
    _sender->setMaintenanceHost(_settings->maintenanceHost().toStdString());
    const Settings::GoogleClient google = _settings->googleClient();
    _google = new Core::Net::Google(this);
    _google->setConfig({google.clientId.toStdString(), google.clientSecret.toStdString(),
                        google.authorizationEndpoint.toStdString(), google.tokenEndpoint.toStdString(),
                        google.refreshEndpoint.toStdString(), google.successPage.toStdString()});
    Settings* settings = _settings;
    _sender->onTokensChanged = [settings](const std::string& access, const std::string& data,
                                          const std::string& refresh) {
        settings->saveTokens(QString::fromStdString(access), QString::fromStdString(data),
                             QString::fromStdString(refresh));
    };
}

Controller::~Controller()
{
    if (_events)
        _events->deinit();
    // REST work still running may save tokens into the store: it ends before the store goes.
    _sender->pool().waitForDone();
    _sender->onTokensChanged = nullptr;
    // The children may still reach the settings and the navigation controller.
    while (!children().isEmpty())
        delete children().constFirst();
    delete _navigation;
    delete _settingsCtrl;
    delete _settings;
}

void Controller::init(QQuickWindow* window, VtrlUI::UIModel* model)
{
    _window = window;
    _model = model;
    if (model)
        _settingsCtrl->setSettingsModel(model->settingsModel());
    _modals = new ModalsController(this, this);
    _streaming = new Controllers::StreamingController(this, this);
    _queue = new Controllers::QueueController(this, this);
    _userCtrl = new Controllers::UserController(this, this);
    _updateCtrl = new Controllers::UpdateController(this, this);
    if (model)
        _updateCtrl->setModel(model->updModel());
    _changelogCtrl = new Controllers::ChangelogController(this, this);
    _videoRecorder = new Controllers::VideoRecorderController(this);
    _videoDecoder->setVideoRecorder(_videoRecorder);
    _navigation = new VtrlUI::Navigation::NavigationController();
    _tutor = new Core::UI::Tutor(this);
    _events = new Core::Events::Events(window, this, _platform);
    _events->installControllerReceiver(_navigation);
    _events->installEventFilters();
    _events->init();
    // The window closing under a stream that nobody else answered becomes the exit question.
    connect(_events->eventFilter(), &Global::EventFilter::exitRequested, this, [this] {
        redirectCursorToOverlay(true);
        _modals->showDialogNow(ModalsController::ExitDialog);
    });
}

QQuickWindow* Controller::window() const
{
    return _window.data();
}

Core::UI::GLUnderItem* Controller::eventsTarget() const
{
    return _eventsTarget.data();
}

VtrlUI::Navigation::INavigationController* Controller::navigationController() const
{
    return _navigation;
}

Core::User* Controller::theUser() const
{
    return _model ? _model->user() : nullptr;
}

void Controller::tellEventsStreamStarted(bool started)
{
    if (_events)
        _events->streamStarted(started);
}

void Controller::restoreWindow()
{
    if (!_window)
        return;
    if (_model && _model->isTablet())
        _window->showMaximized();
    else
        _window->showNormal();
}

void Controller::saveScreenSize(const QSize& size, float pixelRatio)
{
    if (!size.isValid()) {
        qCWarning(controller) << "Screen Size error: " << size;
        return;
    }
    qCDebug(controller) << "Screen size:" << size << "ratio" << pixelRatio;
    _sysTray->setScreenSize(size, pixelRatio);
}

void Controller::saveRefreshRate(float rate)
{
    qCDebug(controller) << "Saving Refresh Rate: " << rate;
    if (rate == _refreshRate)
        return;
    if (!(rate > 0.0f && rate < 250.0f)) {
        qCWarning(controller) << "Refresh Rate error: " << rate;
        return;
    }
    _refreshRate = rate;
}

void Controller::saveTraySize(int)
{
    qCDebug(controller) << "Menu-bar height requested";
    _sysTray->readMenuBarHeight();
}

void Controller::saveScreenGeometry(const QRect& geometry)
{
    qCInfo(controller) << "Screen geometry:" << geometry;
    _sysTray->setScreenGeometry(geometry);
}

void Controller::beginShutdown()
{
    _shuttingDown.store(true);
    _netManager->speedTester()->stop();
    _netManager->pinger()->stop();
}

void Controller::normalClose()
{
    _cursorCommander.shutdown();
}

void Controller::stop(bool)
{
    ++_stopCount;
    _sessionInProgress.store(false);
}

void Controller::setLanguage(const std::string& language)
{
    std::lock_guard<std::mutex> guard(_languageLock);
    qCDebug(controller) << "Interface language:" << QString::fromStdString(language);
    _language = language;
    _sender->setLanguage(language);
}

std::string Controller::language() const
{
    std::lock_guard<std::mutex> guard(_languageLock);
    return _language;
}

void Controller::retranslate()
{
    ++_retranslations;
}

void Controller::setControllersOperateMode(Core::Events::Controllers::OperateMode mode)
{
    if (_events)
        _events->setControllersOperateMode(mode);
}

void Controller::redirectCursorToOverlay(bool redirect)
{
    Core::Net::Websocket::Client* client = wsClient();
    if (redirect) {
        _cursorCommander.rememberCursorVisibility();
        _cursorCommander.rememberCursorClipping();
        _cursorCommander.setCursorClipping(false);
        _cursorCommander.restoreSystemCursor();
        if (_events)
            _events->enableRealMouse(true);
        return;
    }
    _cursorCommander.restoreRemembered();
    _cursorCommander.restoreCursorClipping();
    if (_events)
        _events->enableRealMouse(false);
    if (client && client->isConnected()) {
        client->sendMouseConnected();
        client->sendKeyboardConnected();
        client->sendCursorMissedDefault();
    }
}

Core::Net::Websocket::Client* Controller::wsClient() const
{
    return _netManager->wsClient();
}

Core::Net::Streaming::Streamer* Controller::streamer() const
{
    return _netManager->streamer();
}

void Controller::showStreamingOverlay(bool show)
{
    if (!_modals)
        return;
    const bool streaming = _model && _model->isStreamStarted();
    if (show) {
        if (streaming)
            wsClient()->releasePressedKeys(false);
        _modals->showDialogNow(ModalsController::Overlay);
    } else if (streamingOverlayVisible()) {
        _modals->dialogClosed();
    }
    redirectCursorToOverlay(show);
    wsClient()->sendKeyboardLayout(Core::Sys::Info::currentKeyboardLayout());
}

bool Controller::streamingOverlayVisible() const
{
    return _modals && _modals->current() == ModalsController::Overlay;
}

void Controller::enableRemoteDebug(bool on, bool trace)
{
    wsClient()->sendEnableRemoteDebug(on, trace);
}

void Controller::updateMousePosition()
{
    if (_events)
        _events->updateMouse(true);
}

void Controller::showExitDialog()
{
    if (_modals)
        _modals->showDialogNow(ModalsController::ExitDialog);
}

void Controller::closeFrontDialog()
{
    if (_modals)
        _modals->dialogClosed();
}

void Controller::toggleMicByShortcut()
{
    if (_streaming)
        _streaming->toggleMicByShortcut();
}

void Controller::startClipRecord()
{
    if (_videoRecorder)
        _videoRecorder->startRecord();
}

void Controller::initCursor()
{
    _cursorCommander.showCursor(false);
}

void Controller::restoreCursor()
{
    _cursorCommander.restoreSystemCursor();
}

void Controller::updateEventsTarget(Core::UI::GLUnderItem* item)
{
    _eventsTarget = item;
    if (_events) {
        _events->setEventFilterTarget(_window.data());
        _events->setViewCtrl(item);
    }
}

int Controller::findHash(const std::string& text, int bits)
{
    bits = qBound(0, bits, 512);
    const int zeroBytes = bits / 8;
    const auto mask = static_cast<unsigned char>(0xFF << (8 - bits % 8));
    QByteArray buffer(4, '\0');
    buffer.append(text.data(), int(text.size()));
    QCryptographicHash hash(QCryptographicHash::Sha512);
    for (std::int32_t nonce = 0; nonce < std::numeric_limits<std::int32_t>::max(); ++nonce) {
        const auto value = static_cast<std::uint32_t>(nonce);
        for (int i = 0; i < 4; ++i)
            buffer[i] = char(value >> (24 - 8 * i));
        hash.reset();
        hash.addData(buffer);
        const QByteArray digest = hash.result();
        bool accepted = bits % 8 == 0 || (static_cast<unsigned char>(digest[zeroBytes]) & mask) == 0;
        for (int i = 0; accepted && i < zeroBytes; ++i)
            accepted = digest[i] == '\0';
        if (accepted)
            return nonce;
    }
    return 0;
}

// The service's own sign-out request comes with the account requests; until then the
// sign-out here is the whole of it and always succeeds.
bool Controller::logout()
{
    const QString email = _settings->loadUser().email;
    _settings->clearUser();
    _settings->saveUser({email, {}, {}, {}, {}});
    _sender->resetTokens();
    _errorSender.setEnabled(false);
    qCInfo(controller) << "Signed out";
    return true;
}

} // namespace Global
