#pragma once

#include "controllers/INetOperation.h"
#include "ui/Page.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcLoginPage)

namespace VtrlUI {

namespace Pages {

// The login page's object: e-mail sign-in with "remember me", Google's sign-in, the
// password reset and the registration with its confirmation mail. It does no REST work of
// its own; the flows run on REST pool tasks (the proof of work with them) and every
// property change they make reaches QML on this object's (the GUI) thread.
class LoginPage : public Page
{
    Q_OBJECT
    Q_PROPERTY(QString errorMsg READ errorMsg NOTIFY errorMsgChanged)
    Q_PROPERTY(int loginStatus READ loginStatus NOTIFY loginStatusChanged)
    // With loginStatus cNoService: the line that names what failed on the way to the service.
    Q_PROPERTY(QString netError READ netError NOTIFY netErrorChanged)
    Q_PROPERTY(QString email READ email NOTIFY emailChanged)
    Q_PROPERTY(QString passwd READ passwd NOTIFY passwdChanged)
    Q_PROPERTY(bool remember READ remember WRITE setRemember NOTIFY rememberChanged)
    Q_PROPERTY(bool loginInProgress READ loginInProgress NOTIFY loginInProgressChanged)
    Q_PROPERTY(int panelIndex READ panelIndex NOTIFY panelIndexChanged)
    Q_PROPERTY(int errorCode READ errorCode NOTIFY errorCodeChanged)
    Q_PROPERTY(QString regEmail READ regEmail NOTIFY regEmailChanged)
    Q_PROPERTY(int createPanel READ createPanel NOTIFY createPanelChanged)
    Q_PROPERTY(QString confMsg READ confMsg NOTIFY confMsgChanged)
    Q_PROPERTY(bool confOk READ confOk NOTIFY confOkChanged)
    // The API hosts the server selector offers, production first.
    Q_PROPERTY(QStringList servers READ servers CONSTANT)
public:
    // The service's first error code of the registration form (the e-mail field); the
    // next one marks the password fields.
    static constexpr int cFirstFieldError = 142201;
    // The sign-in reached no service (no reply at all): not the user's credentials.
    static constexpr int cNoService = 7;

    LoginPage(PageManager* manager, const PageData& data);

    QString errorMsg() const { return _errorMsg; }
    int loginStatus() const { return _loginStatus; }
    QString netError() const { return _netError; }
    QString email() const { return _email; }
    QString passwd() const { return _passwd; }
    bool remember() const { return _remember; }
    void setRemember(bool value);
    bool loginInProgress() const { return _loginInProgress; }
    int panelIndex() const { return _panelIndex; }
    int errorCode() const { return _errorCode; }
    QString regEmail() const { return _regEmail; }
    int createPanel() const { return _createPanel; }
    QString confMsg() const { return _confMsg; }
    bool confOk() const { return _confOk; }
    QStringList servers() const { return _servers; }

    Q_INVOKABLE void loginClicked(const QString& email, const QString& passwd, const QString& server, bool remem);
    Q_INVOKABLE void loginClicked();
    Q_INVOKABLE void forgotClicked();
    Q_INVOKABLE void forgotClicked(const QString& email);
    Q_INVOKABLE void repeatForgot(const QString& email);
    Q_INVOKABLE void resetLoginStatus();
    Q_INVOKABLE void continueWithGoogle(const QString& server, bool remember);
    Q_INVOKABLE void continueWithFB() {}
    Q_INVOKABLE void createAccount();
    Q_INVOKABLE void backToLogin();
    Q_INVOKABLE void resetCreateLoginStatus();
    Q_INVOKABLE void createClicked(const QString& email, const QString& pass, const QString& repass);
    Q_INVOKABLE void resendClicked(const QString& email);
    Q_INVOKABLE void setInitialServer(const QString& server);
    Q_INVOKABLE void powerOff();

signals:
    void errorMsgChanged(QString value);
    void loginStatusChanged(int value);
    void netErrorChanged(QString value);
    void emailChanged(QString value);
    void passwdChanged(QString value);
    void rememberChanged(bool value);
    void loginInProgressChanged(bool value);
    void panelIndexChanged(int value);
    void errorCodeChanged(int value);
    void regEmailChanged(QString value);
    void createPanelChanged(int value);
    void confMsgChanged(QString value);
    void confOkChanged(bool value);

protected:
    // Each time before the page shows: the form starts over and the remembered sign-in is
    // tried in the background.
    void beforeShowImpl() override;

private:
    void _setErrorMsg(const QString& value);
    void _setLoginStatus(int value);
    void _setNetError(const QString& value);
    // Any thread: the network line when no reply came (or `otherwise` when no cause is
    // known), else the status of the service's refusal.
    void _showFailure(const Controllers::INetOperation::Result& result, const QString& host, const QString& otherwise);
    void _setEmail(const QString& value);
    void _setPasswd(const QString& value);
    void _setLoginInProgress(bool value);
    void _setPanelIndex(int value);
    void _setErrorCode(int value);
    void _setRegEmail(const QString& value);
    void _setCreatePanel(int value);
    void _setConfMsg(const QString& value);
    void _setConfOk(bool value);
    // Any thread: runs on this object's thread.
    void _onPage(std::function<void()> work);
    // Any thread: the subscriptions, then the home page or (unless under maintenance) the
    // error dialog.
    void _afterSignIn();
    void _showFetchError();
    Controllers::INetOperation::PreCheck _busyPreCheck();

    QStringList _servers;
    QString _errorMsg;
    int _loginStatus = 0;
    QString _netError;
    QString _email;
    QString _passwd;
    bool _remember = false;
    bool _loginInProgress = false;
    int _panelIndex = 0;
    int _errorCode = -1;
    QString _regEmail;
    int _createPanel = 0;
    QString _confMsg;
    bool _confOk = false;
};

} // namespace Pages
} // namespace VtrlUI
