#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(qrCodeController)

class QTimer;
class QrCodeGenerator;

namespace Cloud::Messages {
class Sender;
}
namespace Global {
class IController;
}

namespace Controllers {

// Sign-in by QR code: shows a validation address of the service with a random code, which
// another device confirms, and polls the service until it hands out the tokens for it.
// Lives on the GUI thread; only the polls run on the REST pool, one at a time.
class QrCodeController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString qrCode READ qrCode NOTIFY qrCodeChanged)
    Q_PROPERTY(QString qrTerms READ qrTerms NOTIFY qrTermsChanged)
    Q_PROPERTY(QString qrPrivacy READ qrPrivacy NOTIFY qrPrivacyChanged)
    Q_PROPERTY(bool qrExpired READ qrExpired NOTIFY qrExpiredChanged)
    Q_PROPERTY(bool loginState READ loginState WRITE setLoginState NOTIFY loginStateChanged)
    Q_PROPERTY(bool hasInternet READ hasInternet WRITE setHasInternet NOTIFY hasInternetChanged)
public:
    // Stores the sign-in: the host and the reply's "data"; GUI thread.
    using SaveLogin = std::function<void(const QString& host, const nlohmann::json& data)>;

    struct Timing
    {
        int pollMs = 3000;
        std::chrono::nanoseconds lifetime = std::chrono::seconds(300);
    };

    QrCodeController(Global::IController* controller, Cloud::Messages::Sender* sender, QObject* parent = nullptr);
    ~QrCodeController() override;

    void setSaveLogin(SaveLogin save) { _saveLogin = std::move(save); }
    void setTiming(const Timing& timing);

    QString qrCode() const { return _qrCode; }
    QString qrTerms() const { return _qrTerms; }
    QString qrPrivacy() const { return _qrPrivacy; }
    bool qrExpired() const { return _qrExpired; }
    bool loginState() const { return _loginState; }
    void setLoginState(bool loggedIn);
    bool hasInternet() const { return _hasInternet; }
    void setHasInternet(bool value);

    // A new code for the host (the default API host when empty).
    void start(const QString& host);
    Q_INVOKABLE void regenerate();
    void stop();

    QString host() const { return _host; }
    // The address the QR code shows.
    QString validationAddress() const;

signals:
    void qrCodeChanged();
    void qrTermsChanged();
    void qrPrivacyChanged();
    void qrExpiredChanged();
    void loginStateChanged();
    void hasInternetChanged();
    void loggedIn();
    void startSyncTimer();
    void stopSyncTimer();

private:
    void _tick();
    void _onPolled(const QString& code, bool ok, const nlohmann::json& reply);

    Global::IController* _controller;
    Cloud::Messages::Sender* _sender;
    QrCodeGenerator* _generator;
    QTimer* _timer;
    SaveLogin _saveLogin;
    Timing _timing;

    QString _qrCode;
    QString _qrTerms;
    QString _qrPrivacy;
    bool _qrExpired = false;
    bool _loginState = false;
    bool _hasInternet = false;

    QString _code;
    QString _host;
    std::chrono::steady_clock::time_point _started;
    bool _pollInFlight = false;
    // The current code signed in: its later answers are not a second sign-in.
    bool _signedIn = false;
};

} // namespace Controllers
