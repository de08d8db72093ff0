/*
 * Shows a QR code with a random code in its address and polls until the service confirms it.
 * `start` makes the code and starts the timer, `_tick` ends an expired code or sends one poll to
 * the REST pool, and `_onPolled` takes the answer back on the GUI thread, stores the sign-in and
 * emits `loggedIn`. The current `_code` ties them together: each poll carries a copy, by which
 * late answers are recognised.
 */
#include "controllers/QrCodeController.h"

#include "base/Settings.h"
#include "cloud/RestPool.h"
#include "cloud/actions/user/QrCodeSync.h"
#include "cloud/messages/Sender.h"
#include "controllers/IController.h"
#include "controllers/QrCodeGenerator.h"
#include "platform/IPlatform.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QUuid>

Q_LOGGING_CATEGORY(qrCodeController, "QrCode Controller")

namespace Controllers {

namespace {

constexpr int cBorder = 1;
constexpr auto cEcc = QrCodeGenerator::Ecc::MEDIUM;

} // namespace

QrCodeController::QrCodeController(Global::IController* controller, Cloud::Messages::Sender* sender, QObject* parent)
    : QObject(parent),
      _controller(controller),
      _sender(sender),
      _generator(new QrCodeGenerator(this)),
      _timer(new QTimer(this))
{
    _timer->setInterval(_timing.pollMs);
    connect(_timer, &QTimer::timeout, this, &QrCodeController::_tick);
    // The timer is started and stopped through these two signals, so other listeners can follow
    // the polling too.
    connect(this, &QrCodeController::startSyncTimer, _timer, qOverload<>(&QTimer::start));
    connect(this, &QrCodeController::stopSyncTimer, _timer, &QTimer::stop);

    const QString site = _controller ? _controller->settings()->documentsSite() : QString();
    _qrTerms = QrCodeGenerator::toDataUrl(
        _generator->generateSvgQr(site + QStringLiteral("/media/terms_of_use.pdf"), cBorder, cEcc));
    _qrPrivacy = QrCodeGenerator::toDataUrl(
        _generator->generateSvgQr(site + QStringLiteral("/media/privacy_policy.pdf"), cBorder, cEcc));
    emit qrTermsChanged();
    emit qrPrivacyChanged();
}

QrCodeController::~QrCodeController()
{
    emit stopSyncTimer();
}

// A running timer takes the new interval at once, and the lifetime is read on each tick, so it
// also applies to the code already shown.
void QrCodeController::setTiming(const Timing& timing)
{
    _timing = timing;
    _timer->setInterval(_timing.pollMs);
}

// Signing out makes a fresh code for the last host and resumes polling; signing in only stops the
// timer.
void QrCodeController::setLoginState(bool loggedIn)
{
    _loginState = loggedIn;
    emit loginStateChanged();
    if (loggedIn)
        emit stopSyncTimer();
    else
        start(_host);
}

void QrCodeController::setHasInternet(bool value)
{
    _hasInternet = value;
    emit hasInternetChanged();
}

QString QrCodeController::validationAddress() const
{
    return QStringLiteral("https://") + _host + QStringLiteral("/api/v1/auth/login/qr-code/validate?auth-code=") +
           _code;
}

// The new code must be set before `validationAddress` is called, which builds the address from it.
// `_pollInFlight` is left alone: a poll for the previous code may still run, and the new code is
// first asked about after that answer.
void QrCodeController::start(const QString& host)
{
    _host = host.isEmpty() && _controller ? _controller->settings()->apiClient().host : host;
    _qrExpired = false;
    emit qrExpiredChanged();
    _code = QUuid::createUuid().toString(QUuid::WithoutBraces);
    _signedIn = false;
    _qrCode = QrCodeGenerator::toDataUrl(_generator->generateSvgQr(validationAddress(), cBorder, cEcc));
    emit qrCodeChanged();
    emit stopSyncTimer();
    // A steady clock, so a change of the system time neither shortens nor extends the code's life.
    _started = std::chrono::steady_clock::now();
    emit startSyncTimer();
}

void QrCodeController::regenerate()
{
    start(_host);
}

void QrCodeController::stop()
{
    emit stopSyncTimer();
}

// By default it runs every 3 seconds and the code expires on the first tick after more than 300
// seconds. Polling then rests until `start` is called again.
void QrCodeController::_tick()
{
    if (std::chrono::steady_clock::now() - _started > _timing.lifetime) {
        emit stopSyncTimer();
        _qrExpired = true;
        emit qrExpiredChanged();
        return;
    }
    Platform::IPlatform* platform = _controller ? _controller->platform() : nullptr;
    setHasInternet(!platform || platform->checkInternetConnection());
    // One poll at a time: a slow service is not asked again before it answered.
    if (!_hasInternet || _pollInFlight || !_sender)
        return;
    _pollInFlight = true;
    // The answer comes back through the application object, which outlives this one, and
    // finds this object on the GUI thread only if it still exists.
    QPointer<QrCodeController> self(this);
    Cloud::Messages::Sender* sender = _sender;
    // Host and code are copied on the GUI thread, because `start` may replace the members while
    // the poll runs.
    const std::string host = _host.toStdString();
    const QString code = _code;
    sender->pool().start([self, sender, host, code] {
        Cloud::Actions::User::QrCodeSync sync(host, code.toStdString());
        // Polls fail until the code is confirmed: those are not the service's errors.
        sync.setReportErrors(false);
        const bool ok = sync.execute(sender);
        const nlohmann::json reply = sync.jsonResp();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, code, ok, reply] {
                if (self)
                    self->_onPolled(code, ok, reply);
            },
            Qt::QueuedConnection);
    });
}

// The flag is cleared before any check can return; otherwise one failed or stale answer would end
// polling for good.
void QrCodeController::_onPolled(const QString& code, bool ok, const nlohmann::json& reply)
{
    _pollInFlight = false;
    // The answer for a code no longer shown is stale.
    if (code != _code || _signedIn || _loginState || _qrExpired || !ok)
        return;
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_object() ||
        !reply["data"].contains("access_token"))
        return;
    // Set before the callback and the signal, so nothing they trigger can take a second answer for
    // this code. The sign-in is handed over before `loggedIn` tells the listeners.
    _signedIn = true;
    emit stopSyncTimer();
    qCInfo(qrCodeController) << "The QR code was confirmed";
    if (_saveLogin)
        _saveLogin(_host, reply["data"]);
    emit loggedIn();
}

} // namespace Controllers
