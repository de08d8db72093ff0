/*
 * Signs the user in by password, by saved tokens or through Google, and signs them out again. Each
 * sign-in points the sender at its host, asks the user controller, and on success sets the tray's
 * state. The password and Google page sign-ins return at once and report through their completion,
 * while tryLogin, forgotPassword and logout block their caller. The paths share _forgetTokens,
 * which decides whether changed tokens reach the settings store, so it is set before the sign-in
 * request goes out.
 */
#include "controller/Controller.h"

#include "base/CrossThread.h"
#include "base/Settings.h"
#include "cloud/google/Google.h"
#include "cloud/messages/Sender.h"
#include "controllers/PaymentsController.h"
#include "controllers/QueueController.h"
#include "controllers/UserController.h"
#include "net/Statistic.h"
#include "platform/IPlatform.h"
#include "view/UIModel.h"
#include "view/User.h"
#include "view/vanstore/JsonFields.h"

#include <QCryptographicHash>
#include <QThreadPool>

#include <chrono>
#include <cstdint>
#include <limits>

namespace Global {

namespace {

// One hash in 2^17 meets this, so findHash tries about 131,000 nonces on average; each further bit
// doubles the work.
constexpr int cProofOfWorkBits = 17;

} // namespace

void Controller::_initAccount()
{
    // The payments controller gets the sender's raw pointer, so _sender has to be built before
    // this runs.
    _payments = std::make_unique<Controllers::PaymentsController>(_sender.get(), theUser());
    connect(_userCtrl, &Controllers::UserController::languageChanged, this, &Controller::languageChanged);
}

int Controller::findHash(const std::string& text, int bits)
{
    bits = qBound(0, bits, 512);
    const int zeroBytes = bits / 8;
    // The mask covers the bits left over after the whole zero bytes. For 17 bits, zeroBytes is 2
    // and 0xFF << 7 cut to a byte is 0x80, so the third byte needs only its top bit clear.
    const auto mask = static_cast<unsigned char>(0xFF << (8 - bits % 8));
    QByteArray buffer(4, '\0');
    buffer.append(text.data(), int(text.size()));
    QCryptographicHash hash(QCryptographicHash::Sha512);
    for (std::int32_t nonce = 0; nonce < std::numeric_limits<std::int32_t>::max(); ++nonce) {
        const auto value = static_cast<std::uint32_t>(nonce);
        // Only the first four bytes change between rounds, the text behind them stays. Nonce 258
        // is written as 0, 0, 1, 2.
        for (int i = 0; i < 4; ++i)
            buffer[i] = char(value >> (24 - 8 * i));
        hash.reset();
        hash.addData(buffer);
        const QByteArray digest = hash.result();
        // The test for bits % 8 == 0 must come first: with 512 bits zeroBytes is 64, one past the
        // end of the digest, and the short circuit keeps that byte from being read.
        bool accepted = bits % 8 == 0 || (static_cast<unsigned char>(digest[zeroBytes]) & mask) == 0;
        for (int i = 0; accepted && i < zeroBytes; ++i)
            accepted = digest[i] == '\0';
        if (accepted)
            return nonce;
    }
    return 0;
}

// Tokens reach the store only for a remembered sign-in: a renewal of a session the user did
// not want remembered must not make it one.
void Controller::_onTokensChanged(const std::string& access, const std::string& data, const std::string& refresh)
{
    if (_forgetTokens.load())
        return;
    _settings->saveTokens(QString::fromStdString(access), QString::fromStdString(data),
                          QString::fromStdString(refresh));
}

void Controller::login(Controllers::INetOperation::PreCheck preCheck, Controllers::INetOperation::Completion completion,
                       const std::string& email, const std::string& password, const std::string& host, bool remember)
{
    _sender->setRemote(host);
    // The proof of work takes a good part of a second: it runs on the task, never the caller's thread.
    _sender->pool().start(
        [this, preCheck = std::move(preCheck), completion = std::move(completion), email, password, host, remember] {
            // A refusal ends the task silently: the completion is not called.
            if (preCheck && !preCheck())
                return;
            const auto started = std::chrono::system_clock::now();
            const std::int32_t nonce = findHash(email + password, cProofOfWorkBits);
            const auto took =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now() - started);
            // The system clock may be set back during the work, hence the floor of 0; the added 1
            // keeps the division below from dividing by zero.
            const std::int64_t elapsed = std::max<std::int64_t>(0, took.count()) + 1;
            // The nonce counts the failed tries, so this is a rate per second: nonce 130000 after
            // 649 ms gives 130000 * 1000 / 650 = 200000. The product is taken in 64 bits, since it
            // would overflow 32 bits from a nonce of about 2.1 million.
            if (_statistic)
                _statistic->setNonce(static_cast<std::int32_t>(std::int64_t(nonce) * 1000 / elapsed));
            _forgetTokens.store(!remember);
            const Controllers::INetOperation::ResultPtr result = _userCtrl->signIn(email, password, host, nonce);
            _lastActionResultCode.store(result->status);
            // A failed sign-in leaves the stored login and the tray as they were; only the result
            // code and the completion tell of it.
            if (result->success) {
                _setTrayLoginState(true);
                // The reply's members may be of any type: a member that is no text saves none.
                const auto found = result->reply.find("data");
                const nlohmann::json data = found != result->reply.end() ? *found : nlohmann::json();
                const QString qEmail = QString::fromStdString(email);
                if (remember) {
                    _settings->saveUser({qEmail, QString::fromStdString(host),
                                         Core::View::Vanstore::jsonText(data, "access_token"),
                                         Core::View::Vanstore::jsonText(data, "user_data"),
                                         Core::View::Vanstore::jsonText(data, "refresh_token")});
                } else {
                    // An earlier remembered login must not survive this one, so the record is
                    // emptied before the e-mail alone is written back.
                    _settings->clearUser();
                    _settings->saveUser({qEmail, {}, {}, {}, {}});
                }
                _errorSender.setEnabled(true);
            }
            if (completion)
                completion(result);
        });
}

bool Controller::forgotPassword(const std::string& email, Controllers::INetOperation::Result* result)
{
    Controllers::INetOperation::Result outcome;
    // The proof of work covers the e-mail alone here and runs on the caller's thread, before the
    // request.
    const bool sent = _userCtrl->forgotPassword(email, findHash(email, cProofOfWorkBits), &outcome);
    _lastActionResultCode.store(outcome.status);
    if (result)
        *result = outcome;
    return sent;
}

bool Controller::tryLogin()
{
    const Settings::UserInfo saved = _settings->loadUser();
    // All five fields are needed. The record that a sign-out or an unremembered sign-in leaves
    // holds only the e-mail, so it fails here and the Google sign-in is tried.
    if (!saved.email.isEmpty() && !saved.host.isEmpty() && !saved.accessToken.isEmpty() && !saved.userData.isEmpty() &&
        !saved.refreshToken.isEmpty()) {
        qCInfo(controller) << "Restoring user login: " << saved.email;
        _forgetTokens.store(false);
        _sender->setRemote(saved.host.toStdString());
        _sender->setTokens(saved.accessToken.toStdString(), saved.userData.toStdString(),
                           saved.refreshToken.toStdString());
        if (Core::User* user = theUser())
            user->setRefreshToken(saved.refreshToken.toStdString());
        // The saved tokens count as valid only once this request succeeds with them, so host and
        // tokens are set before it. On failure the saved login stays in the store.
        if (_userCtrl->updateInfo()) {
            _setTrayLoginState(true);
            return true;
        }
        qCWarning(controller) << "Failed to restore user login.";
    }
    // The stored Google sign-in stays until Google gives a new token and the service takes
    // it: a failure on the way may be the network's.
    const auto [googleRefresh, googleHost] = _settings->googleRefreshToken();
    if (googleRefresh.isEmpty() || googleHost.isEmpty())
        return false;
    qCInfo(controller) << "Refreshing google token...";
    const auto [token, refreshed] = _google->refreshAccessToken(googleRefresh);
    if (token.isEmpty()) {
        qCWarning(controller) << "Failed to refresh google token";
        return false;
    }
    _sender->setRemote(googleHost.toStdString());
    if (_statistic)
        _statistic->setNonce(0);
    _forgetTokens.store(false);
    const bool signedIn =
        _userCtrl->loginGoogle(token.toStdString(), refreshed.toStdString(), googleHost.toStdString(), true);
    if (signedIn)
        _setTrayLoginState(true);
    return signedIn;
}

void Controller::startGoogleAuth(Controllers::INetOperation::PreCheck preCheck,
                                 Controllers::INetOperation::Completion completion, const QString& host, bool remember)
{
    const std::string apiHost = host.toStdString();
    _sender->setRemote(apiHost);
    // Drops the wait of an earlier attempt, so that a token arriving now does not complete both.
    disconnect(_googleConnection);
    if (_statistic)
        _statistic->setNonce(0);
    // One token for one sign-in: a later renewal's signal is not a second sign-in.
    _googleConnection = connect(
        _google, &Core::Net::Google::accessTokenReceived, this,
        [this, preCheck, completion, apiHost, remember](const QByteArray& token, const QByteArray& refresh) {
            disconnect(_googleConnection);
            _forgetTokens.store(false);
            Controllers::INetOperation::Completion signedIn =
                [this, completion](const Controllers::INetOperation::ResultPtr& result) {
                    if (result && result->success)
                        _setTrayLoginState(true);
                    if (completion)
                        completion(result);
                };
            _userCtrl->loginGoogle(preCheck, signedIn, token.toStdString(), refresh.toStdString(), apiHost, remember);
        });
    Core::Net::Google* google = _google;
    // The task keeps its own handle: by the time it fails, a newer attempt may have replaced
    // _googleConnection, and that one must stay connected.
    const QMetaObject::Connection waiting = _googleConnection;
    // A sign-in that ends without a token is told to the page; its token would no longer
    // be waited for.
    QThreadPool::globalInstance()->start([this, google, completion, waiting] {
        // Any outcome but Failed leaves the connection in place, and the completion is then left
        // to the token's arrival.
        if (google->start() != Core::Net::Google::Outcome::Failed)
            return;
        CrossThread::post(this, [waiting] { disconnect(waiting); });
        if (completion)
            completion(std::make_shared<Controllers::INetOperation::Result>());
    });
}

void Controller::clearGoogleLogin()
{
    _settings->clearGoogle();
}

bool Controller::logout(bool evenUnconfirmed)
{
    // Set before the check below, so that a call which finds a sign-out running still leaves its
    // wish for that one to pick up.
    if (evenUnconfirmed)
        _signOutWanted.store(true);
    if (_loggingOut.exchange(true)) {
        qCInfo(controller) << "Sign-out already under way";
        return false;
    }
    Controllers::INetOperation::Result result;
    const bool confirmed = _userCtrl->logout(&result);
    _lastActionResultCode.store(result.status);
    // The exchange stands on the left so that it runs even when the service confirmed; otherwise a
    // leftover wish would force the next, unconfirmed sign-out.
    if (_signOutWanted.exchange(false) || confirmed)
        _signOutLocally();
    _loggingOut.store(false);
    return confirmed;
}

// The e-mail stays for the login page; everything that signs in goes.
void Controller::_signOutLocally()
{
    // Read first, because clearUser wipes the record it comes from.
    const QString email = _settings->loadUser().email;
    if (Core::User* user = theUser())
        user->clearGames();
    if (_payments)
        _payments->clearSubscriptions();
    _settings->clearUser();
    _settings->clearGoogle();
    _settings->saveUser({email, {}, {}, {}, {}});
    // The choice not to be remembered belonged to the session that ends here.
    _forgetTokens.store(false);
    _sender->resetTokens();
    // Sign-outs run on pool threads; the queue's timers are the GUI thread's.
    if (Controllers::QueueController* queue = _queue)
        CrossThread::post(queue, [queue] { queue->stopQueueWS(false); });
    _errorSender.setEnabled(false);
    _setTrayLoginState(false);
    qCInfo(controller) << "Signed out";
}

void Controller::setResendError(const QString& error)
{
    _userCtrl->setResendError(error);
}

QString Controller::rememberedUserLogin() const
{
    // Also filled after a sign-out or an unremembered sign-in, as both write the e-mail back; it
    // does not tell that a login can be restored.
    return _settings->loadUser().email;
}

void Controller::updatePlatformUserEmail(const QString& email)
{
    if (_platform)
        _platform->setUserEmail(email.toStdString());
}

} // namespace Global
