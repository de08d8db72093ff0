/*
 * Connects the desktop-side controllers to the shared request sender and stores a login obtained
 * through a QR code. _initDesktop uses the sender and the update, changelog and tray controllers
 * without a null check, so they must exist before it is called. It creates the Discord and QR
 * controllers, and _closeDesktop stops these two. The QR controller reports a login through a
 * callback to saveLoginQr, which passes the tokens on to the sender, the user state and the
 * settings.
 */
#include "controller/Controller.h"

#include "base/Settings.h"
#include "cloud/messages/Sender.h"
#include "controllers/ChangelogController.h"
#include "controllers/DiscordController.h"
#include "controllers/QrCodeController.h"
#include "controllers/SysTrayController.h"
#include "controllers/UpdateController.h"
#include "view/User.h"

#include <QQuickWindow>

namespace Global {

namespace {

// Gives an empty string when the member is missing or not a string, so an incomplete reply does
// not throw.
std::string textOf(const nlohmann::json& object, const char* key)
{
    return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>()
                                                                                 : std::string();
}

} // namespace

void Controller::_initDesktop(QQuickWindow* window)
{
    _discord = std::make_shared<Controllers::DiscordController>(this, _sender.get());
    if (window) {
        Controllers::DiscordController* discord = _discord.get();
        connect(window, &QWindow::visibilityChanged, this,
                [discord, window] { discord->setWindowExposed(window->isExposed()); });
    }
    // The update dialog's excerpt comes from the same changelog, on the pool.
    _updateCtrl->setChangelogSource([stable = _changelogCtrl->address(true), latest = _changelogCtrl->address(false),
                                     timeout = _changelogCtrl->timeout()](bool isStable) {
        // Works on captured copies of both addresses and the timeout, so it does not read the
        // changelog controller from the pool thread.
        return Controllers::ChangelogController::download(isStable ? stable : latest, timeout);
    });
    _sysTray->setSender(_sender.get());
    _qrCode = new Controllers::QrCodeController(this, _sender.get(), this);
    _qrCode->setSaveLogin([this](const QString& host, const nlohmann::json& data) { saveLoginQr(host, data); });
}

void Controller::_closeDesktop()
{
    if (_discord)
        _discord->stop();
    if (_qrCode)
        _qrCode->stop();
}

void Controller::saveLoginQr(const QString& host, const nlohmann::json& data)
{
    // The email is nested under "user", while the tokens are at the top level; without "user" the
    // email is saved empty.
    const nlohmann::json user = data.is_object() && data.contains("user") ? data["user"] : nlohmann::json();
    const std::string email = textOf(user, "email");
    const std::string accessToken = textOf(data, "access_token");
    const std::string refreshToken = textOf(data, "refresh_token");
    const std::string userData = textOf(data, "user_data");
    qCDebug(controller) << "Saving user after Qr Code login...";
    qCDebug(controller) << "Saving Qr Code login data:" << QString::fromStdString(email) << "...";
    _sender->setTokens(accessToken, userData, refreshToken);
    if (Core::User* signedIn = theUser())
        signedIn->setRefreshToken(refreshToken);
    _settings->saveUser({QString::fromStdString(email), host, QString::fromStdString(accessToken),
                         QString::fromStdString(userData), QString::fromStdString(refreshToken)});
    _errorSender.setEnabled(true);
    _sender->setNonce(-1);
    _setTrayLoginState(true);
}

} // namespace Global
