/*
 * Runs the sign-in by password or Google, the password reset and the account creation, and holds
 * the state that the login page's QML shows. Result callbacks and pool tasks change that state
 * through _onPage, which posts the work to the page. After a sign-in the subscriptions have to be
 * fetched before the home page opens. A show also tries the remembered sign-in in the background.
 */
#include "ui/pages/LoginPage.h"

#include "base/CrossThread.h"
#include "base/GTexts.h"
#include "base/Settings.h"
#include "cloud/messages/Sender.h"
#include "controller/Controller.h"
#include "controllers/PaymentsController.h"
#include "controllers/UserController.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"
#include "view/UIModel.h"

#include <memory>

Q_LOGGING_CATEGORY(lcLoginPage, "UI.LoginPage")

namespace VtrlUI::Pages {

namespace {

constexpr int cProofOfWorkBits = 17;

QString text(GTexts::TextIDs id)
{
    return TextsManager::_gTexts ? TextsManager::_gTexts->get(id) : QString();
}

// The line that names what failed when no reply came: the host as the user set it up.
QString failureText(Cloud::Http::Failure failure, const QString& host)
{
    using Cloud::Http::Failure;
    switch (failure) {
    case Failure::UnknownHost:
        return text(GTexts::Txt_Login_UnknownHost).arg(host);
    case Failure::Refused:
        return text(GTexts::Txt_Login_Refused).arg(host);
    case Failure::NoRoute:
        return text(GTexts::Txt_Login_NoRoute).arg(host);
    case Failure::TimedOut:
        return text(GTexts::Txt_Login_TimedOut).arg(host);
    case Failure::Certificate:
        return text(GTexts::Txt_Login_Certificate).arg(host);
    case Failure::Lost:
        return text(GTexts::Txt_Login_ConnectionLost).arg(host);
    // An empty line tells _showFailure that there is no network cause to name.
    case Failure::None:
        break;
    }
    return QString();
}

// What the sign-in panel says for a refused sign-in.
int signInStatus(int httpStatus)
{
    // 400 and 422 have a status of their own; any other code, 0 included, becomes 3.
    switch (httpStatus) {
    case 400:
        return 1;
    case 422:
        return 2;
    default:
        return 3;
    }
}

} // namespace

LoginPage::LoginPage(PageManager* manager, const PageData& data)
    : Page(manager, data, PageDescriptor(Login, QStringLiteral("Login Page"), QStringLiteral("login.qml"), true))
{
    const Global::Settings* settings = controller()->settings();
    // The configured host comes first, then the other clients' hosts, then localhost. Empty names
    // are dropped, and of equal names the first one stays, so this order is kept.
    _servers << settings->apiClient().host;
    for (const Global::Settings::ApiClient& client : settings->otherApiClients())
        _servers << client.host;
    _servers << QStringLiteral("localhost");
    _servers.removeAll(QString());
    _servers.removeDuplicates();
}

void LoginPage::_onPage(std::function<void()> work)
{
    // The setters emit signals that QML bindings follow, so work from other threads goes through
    // here instead of calling them directly.
    CrossThread::post(this, std::move(work));
}

Controllers::INetOperation::PreCheck LoginPage::_busyPreCheck()
{
    // Marks the page busy as the operation begins. It returns true in any case, and the result
    // callbacks clear the flag.
    return [this] {
        _onPage([this] { _setLoginInProgress(true); });
        return true;
    };
}

// The unnamed third argument is ignored: the host comes from the settings.
void LoginPage::loginClicked(const QString& email, const QString& passwd, const QString&, bool remem)
{
    _setErrorMsg(QString());
    // Taken before the request, so a failure names the host that this attempt used even if the
    // settings change meanwhile.
    const QString shownHost = controller()->settings()->apiClient().host;
    const std::string host = shownHost.toStdString();
    // The address is sent in lower case, the password exactly as typed.
    controller()->login(
        _busyPreCheck(),
        [this, shownHost](const Controllers::INetOperation::ResultPtr& result) {
            if (result->success) {
                controller()->clearGoogleLogin();
                // The password stays in the form only until the sign-in has gone through.
                _onPage([this] {
                    _setPasswd(QString());
                    _setLoginStatus(0);
                });
                _afterSignIn();
            } else {
                _showFailure(*result, shownHost, QString());
            }
            // Posted on success and on failure. _afterSignIn has returned by then, so the busy
            // state covers the subscription fetch too.
            _onPage([this] { _setLoginInProgress(false); });
        },
        email.toLower().toStdString(), passwd.toStdString(), host, remem);
}

void LoginPage::_showFailure(const Controllers::INetOperation::Result& result, const QString& host,
                             const QString& otherwise)
{
    // A known network cause gives its own text; no reply and no known cause gives the caller's
    // fallback. Either one sets cNoService. If the line stays empty, the HTTP status decides: 422,
    // for example, becomes 2.
    QString line = failureText(result.failure, host);
    if (line.isEmpty() && result.status == 0)
        line = otherwise;
    const int status = line.isEmpty() ? signInStatus(result.status) : cNoService;
    _onPage([this, status, line] {
        // The text goes first, so that it is in place when loginStatusChanged fires.
        _setNetError(line);
        _setLoginStatus(status);
    });
}

void LoginPage::loginClicked()
{
    _setPanelIndex(0);
}

// This overload just opens the reset panel and clears what an earlier attempt left; the one with
// an address sends the request.
void LoginPage::forgotClicked()
{
    _setLoginStatus(0);
    _setPanelIndex(1);
    controller()->setResendError(QString());
}

void LoginPage::forgotClicked(const QString& email)
{
    const std::string address = email.toStdString();
    // The proof of work and the request run off the GUI thread.
    controller()->sender()->pool().start([this, address] {
        Controllers::INetOperation::Result result;
        const bool sent = controller()->forgotPassword(address, &result);
        // Copies just the status out of the result, which is local to the pool task.
        _onPage([this, sent, status = result.status] {
            if (sent)
                _setLoginStatus(4);
            else if (status == 0 || status == 400 || status == 404)
                _setLoginStatus(6);
            else if (status == 422)
                _setLoginStatus(5);
        });
    });
}

void LoginPage::repeatForgot(const QString& email)
{
    // Clears the last status first, so the old outcome is not on show while the new request runs.
    forgotClicked();
    forgotClicked(email);
}

void LoginPage::resetLoginStatus()
{
    _setLoginStatus(0);
}

void LoginPage::continueWithGoogle(const QString& server, bool remember)
{
    _setErrorMsg(QString());
    controller()->startGoogleAuth(
        _busyPreCheck(),
        [this, server](const Controllers::INetOperation::ResultPtr& result) {
            // Cleared before the outcome is looked at, so both paths below leave the form usable.
            _onPage([this] { _setLoginInProgress(false); });
            if (!result->success) {
                // No reply and no cause: the browser's part did not end with a token.
                _showFailure(*result, server, text(GTexts::Txt_Login_GoogleFailed));
                return;
            }
            _onPage([this] { _setLoginStatus(0); });
            _afterSignIn();
        },
        server, remember);
}

void LoginPage::_afterSignIn()
{
    // A failed fetch keeps the user on the login page, with an error dialog unless maintenance is
    // on.
    if (controller()->paymentsCtrl()->updateSubscriptions()) {
        _onPage([this] { pageManager()->showPage(Home); });
        return;
    }
    _onPage([this] {
        // Read on the page's thread, just before the dialog would open.
        const VtrlUI::UIModel* model = controller()->uiModel();
        if (!model || !model->underMaintenance())
            _showFetchError();
    });
}

void LoginPage::_showFetchError()
{
    if (!modalDialogs())
        return;
    modalDialogs()->show(
        text(GTexts::Txt_Global_Error).toUpper(), text(GTexts::Txt_Cpp_FailedToFetchGateways),
        {text(GTexts::Txt_Global_OK)}, [](int) { return true; }, 0, QStringLiteral("alarm"), 500, 350, 60, 60, false,
        true);
}

void LoginPage::createAccount()
{
    // The inner panel is chosen before the outer one is switched, so the account panel opens on
    // its form.
    _setCreatePanel(1);
    _setPanelIndex(2);
}

void LoginPage::backToLogin()
{
    _setPanelIndex(0);
    _setCreatePanel(0);
    resetCreateLoginStatus();
}

void LoginPage::resetCreateLoginStatus()
{
    // -1 means that no error is shown; the messages and the sender's tokens are then left alone.
    if (_errorCode == -1)
        return;
    _setErrorMsg(QString());
    _setConfMsg(QString());
    _setErrorCode(-1);
    _setConfOk(true);
    controller()->resetSenderTokens();
}

void LoginPage::createClicked(const QString& email, const QString& pass, const QString& repass)
{
    resetCreateLoginStatus();
    // The task outlives this call, so it gets copies of the fields.
    const std::string address = email.toStdString();
    const std::string password = pass.toStdString();
    const std::string repeated = repass.toStdString();
    controller()->sender()->pool().start([this, address, password, repeated] {
        // The search for the nonce can take a while, so it runs on the pool. It covers the address
        // joined to the password, so it has to use the same strings that create() gets.
        const int nonce = Global::Controller::findHash(address + password, cProofOfWorkBits);
        Controllers::INetOperation::Result result;
        const bool created = controller()->userCtrl()->create(address, password, repeated, nonce, &result);
        _onPage([this, created, address, result] {
            if (created) {
                // Set before the panel changes, so that panel 2 has the address when it appears.
                _setRegEmail(QString::fromStdString(address));
                _setCreatePanel(2);
                return;
            }
            _setErrorMsg(QString::fromStdString(result.text));
            // -1 means "no error": a code just below the first field's still shows its message.
            const int field = result.errorCode - cFirstFieldError;
            // A code equal to cFirstFieldError gives field 0 and the next one 1; the code just
            // below gives -1 and is moved to -2.
            _setErrorCode(field == -1 ? -2 : field);
        });
    });
}

void LoginPage::resendClicked(const QString& email)
{
    const std::string address = email.toStdString();
    controller()->sender()->pool().start([this, address] {
        Controllers::INetOperation::Result result;
        const bool sent = controller()->userCtrl()->resendConfirmation(address, &result);
        _onPage([this, sent, message = QString::fromStdString(result.text)] {
            // The message is shown on success as well as on failure; _confOk tells the two apart.
            if (sent) {
                _setConfOk(true);
                _setConfMsg(message);
            } else {
                _setConfMsg(message);
                _setConfOk(false);
            }
        });
    });
}

void LoginPage::setInitialServer(const QString& server)
{
    controller()->setRemoteServer(server.toLatin1().toStdString());
}

void LoginPage::powerOff()
{
    if (modalDialogs())
        modalDialogs()->showPowerOffDialog();
}

void LoginPage::beforeShowImpl()
{
    _setLoginStatus(0);
    // A show starts with the remembered address, an empty password and "remember" switched off.
    _setEmail(controller()->rememberedUserLogin());
    _setPasswd(QString());
    setRemember(false);
    controller()->setResendError(QString());
    // What the task posts runs on the page's thread after this method has returned, so the resets
    // below cannot undo it.
    controller()->sender()->pool().start([this] {
        _onPage([this] { _setLoginInProgress(true); });
        // Both calls have to succeed for the home page to open. A failure sets no status here,
        // since the user has not asked for a sign-in yet.
        if (controller()->tryLogin() && controller()->paymentsCtrl()->updateSubscriptions())
            _onPage([this] { pageManager()->showPage(Home); });
        _onPage([this] { _setLoginInProgress(false); });
    });
    _setLoginStatus(0);
    resetCreateLoginStatus();
    _setCreatePanel(0);
    // Back to the sign-in panel, whichever panel was left open.
    _setPanelIndex(0);
}

void LoginPage::setRemember(bool value)
{
    _remember = value;
    emit rememberChanged(value);
}

// The setters from here on emit on each call, even with an unchanged value, so a repeated outcome
// is signalled again.
void LoginPage::_setErrorMsg(const QString& value)
{
    _errorMsg = value;
    emit errorMsgChanged(value);
}

void LoginPage::_setNetError(const QString& value)
{
    _netError = value;
    emit netErrorChanged(value);
}

void LoginPage::_setLoginStatus(int value)
{
    _loginStatus = value;
    emit loginStatusChanged(value);
}

void LoginPage::_setEmail(const QString& value)
{
    _email = value;
    emit emailChanged(value);
}

void LoginPage::_setPasswd(const QString& value)
{
    _passwd = value;
    emit passwdChanged(value);
}

// Covers the password sign-in, the Google sign-in and the automatic attempt at a show.
void LoginPage::_setLoginInProgress(bool value)
{
    _loginInProgress = value;
    emit loginInProgressChanged(value);
}

void LoginPage::_setPanelIndex(int value)
{
    _panelIndex = value;
    emit panelIndexChanged(value);
}

// -1 is reserved for "no error", and resetCreateLoginStatus relies on it.
void LoginPage::_setErrorCode(int value)
{
    _errorCode = value;
    emit errorCodeChanged(value);
}

void LoginPage::_setRegEmail(const QString& value)
{
    _regEmail = value;
    emit regEmailChanged(value);
}

// 0 while account creation is closed, 1 for the form, 2 once the account has been created.
void LoginPage::_setCreatePanel(int value)
{
    _createPanel = value;
    emit createPanelChanged(value);
}

void LoginPage::_setConfMsg(const QString& value)
{
    _confMsg = value;
    emit confMsgChanged(value);
}

// True is also the neutral state that a reset goes back to, together with an empty message.
void LoginPage::_setConfOk(bool value)
{
    _confOk = value;
    emit confOkChanged(value);
}

} // namespace VtrlUI::Pages
