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

// What the sign-in panel says for a refused sign-in.
int signInStatus(int httpStatus)
{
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
    _servers << settings->apiClient().host;
    for (const Global::Settings::ApiClient& client : settings->otherApiClients())
        _servers << client.host;
    _servers << QStringLiteral("localhost");
    _servers.removeAll(QString());
    _servers.removeDuplicates();
}

void LoginPage::_onPage(std::function<void()> work)
{
    CrossThread::post(this, std::move(work));
}

Controllers::INetOperation::PreCheck LoginPage::_busyPreCheck()
{
    return [this] {
        _onPage([this] { _setLoginInProgress(true); });
        return true;
    };
}

void LoginPage::loginClicked(const QString& email, const QString& passwd, const QString&, bool remem)
{
    _setErrorMsg(QString());
    const std::string host = controller()->settings()->apiClient().host.toStdString();
    // The password lives in the page no longer than it takes to hand it over.
    const std::string password = passwd.toStdString();
    _setPasswd(QString());
    controller()->login(
        _busyPreCheck(),
        [this](const Controllers::INetOperation::ResultPtr& result) {
            if (result->success) {
                controller()->clearGoogleLogin();
                _onPage([this] { _setLoginStatus(0); });
                _afterSignIn();
            } else {
                const int status = signInStatus(result->status);
                _onPage([this, status] { _setLoginStatus(status); });
            }
            _onPage([this] { _setLoginInProgress(false); });
        },
        email.toLower().toStdString(), password, host, remem);
}

void LoginPage::loginClicked()
{
    _setPanelIndex(0);
}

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
        [this](const Controllers::INetOperation::ResultPtr& result) {
            const int status = result->success ? 0 : signInStatus(result->status);
            _onPage([this, status] {
                _setLoginInProgress(false);
                _setLoginStatus(status);
            });
            if (result->success)
                _afterSignIn();
        },
        server, remember);
}

void LoginPage::_afterSignIn()
{
    if (controller()->paymentsCtrl()->updateSubscriptions()) {
        _onPage([this] { pageManager()->showPage(Home); });
        return;
    }
    _onPage([this] {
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
    const std::string address = email.toStdString();
    const std::string password = pass.toStdString();
    const std::string repeated = repass.toStdString();
    controller()->sender()->pool().start([this, address, password, repeated] {
        const int nonce = Global::Controller::findHash(address + password, cProofOfWorkBits);
        Controllers::INetOperation::Result result;
        const bool created = controller()->userCtrl()->create(address, password, repeated, nonce, &result);
        _onPage([this, created, address, result] {
            if (created) {
                _setRegEmail(QString::fromStdString(address));
                _setCreatePanel(2);
                return;
            }
            _setErrorMsg(QString::fromStdString(result.text));
            // -1 means "no error": a code just below the first field's still shows its message.
            const int field = result.errorCode - cFirstFieldError;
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
    _setEmail(controller()->rememberedUserLogin());
    _setPasswd(QString());
    setRemember(false);
    controller()->setResendError(QString());
    controller()->sender()->pool().start([this] {
        _onPage([this] { _setLoginInProgress(true); });
        if (controller()->tryLogin() && controller()->paymentsCtrl()->updateSubscriptions())
            _onPage([this] { pageManager()->showPage(Home); });
        _onPage([this] { _setLoginInProgress(false); });
    });
    _setLoginStatus(0);
    resetCreateLoginStatus();
    _setCreatePanel(0);
}

void LoginPage::setRemember(bool value)
{
    _remember = value;
    emit rememberChanged(value);
}

void LoginPage::_setErrorMsg(const QString& value)
{
    _errorMsg = value;
    emit errorMsgChanged(value);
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

void LoginPage::_setConfOk(bool value)
{
    _confOk = value;
    emit confOkChanged(value);
}

} // namespace VtrlUI::Pages
