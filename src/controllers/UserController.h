#pragma once

#include "controllers/Controller.h"
#include "controllers/INetOperation.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(userController)

class QTimer;

namespace Core {
class User;
}
namespace Global {
class IController;
}

namespace Controllers {

// The account's requests and the state they leave: tokens in the request sender, the
// account's information, sessions and avatar in the user's state, the free-time notice,
// the resend countdown, the account's language and the streaming-region option.
//
// The blocking operations run on the caller's thread (a pool task, never the GUI thread
// when the service may be slow) and give their outcome to the caller's own Result when one
// is passed; resultCode and resultValue only keep the last outcome, whoever asked. Secrets
// (passwords, tokens, codes) never reach a log line.
class UserController : public QObject, public Controller
{
    Q_OBJECT
public:
    using Result = INetOperation::Result;
    using ResultPtr = INetOperation::ResultPtr;

    // The longest resend countdown a reply can start; a larger one is cut to it.
    static constexpr int cMaxResendSeconds = 3600;
    static constexpr int cResendSeconds = 60;

    UserController(Global::IController* controller, Cloud::Messages::Sender* sender, QObject* parent = nullptr);

    int resultCode() const;
    std::string resultValue() const;
    // Both of the last outcome, read together.
    std::pair<int, std::string> lastResult() const;
    std::string userID() const;
    void setResendError(const QString& error);

    // Password sign-in, blocking: the nonce goes with this one request. Success needs a
    // 2xx reply with a non-empty access token; the tokens then reach the sender and the
    // refresh token the user's state.
    ResultPtr signIn(const std::string& email, const std::string& password, const std::string& host,
                     std::int32_t nonce);
    // The same on a REST pool task: pre-check, request, completion on that task.
    void login(INetOperation::PreCheck preCheck, INetOperation::Completion completion, const std::string& email,
               const std::string& password, const std::string& host, std::int32_t nonce);
    // Google sign-in with Google's token; success saves the whole login and the Google
    // refresh token with its host. remember plays no part.
    void loginGoogle(INetOperation::PreCheck preCheck, INetOperation::Completion completion, const std::string& token,
                     const std::string& refreshToken, const std::string& host, bool remember);
    bool loginGoogle(const std::string& token, const std::string& refreshToken, const std::string& host, bool remember);

    bool logout(Result* result = nullptr);
    bool forgotPassword(const std::string& email, std::int32_t nonce, Result* result = nullptr);
    bool create(const std::string& email, const std::string& password, const std::string& repeated, std::int32_t nonce,
                Result* result = nullptr);
    bool resendConfirmation(const std::string& email, Result* result = nullptr);
    bool updateInfo(Result* result = nullptr);
    bool updateRegion(bool onlyMyRegion);
    // Records the interface language; with a signed-in user also tells the service.
    bool updateLanguage(const std::string& language);
    bool updateCloudSessions();
    bool closeCloudSession(int id);
    bool saveUser(const std::string& name, const std::string& email, const std::string& gender, int day, int month,
                  int year, const std::string& phone, const std::string& facebook, Result* result = nullptr);
    QString getAvatar(Result* result = nullptr);
    bool saveAvatar(const std::string& path, int width, int height, int marginX, int marginY, bool pickedFile,
                    Result* result = nullptr);
    bool savePass(const std::string& oldPassword, const std::string& newPassword, const std::string& confirmation,
                  Result* result = nullptr);
    // The free-time notice was shown to this user.
    void updateRemainingNotification();

    int languageUpdates() const { return _languageUpdates.load(); }

    QString currentLanguage() const;
    void setCurrentLanguage(const QString& language);

    // Seconds left before another reset or confirmation mail may be asked for.
    int resendSeconds() const { return _resendSeconds.load(); }
    // Tests shorten the countdown's second.
    void setResendTickMs(int ms);

signals:
    void languageChanged(QString lang);

private:
    ResultPtr _loginGoogle(const std::string& token, const std::string& refreshToken, const std::string& host);
    void _setLast(int code, const std::string& value);
    void _setLastCode(int code);
    void _recordFailure(Result& outcome);
    bool _finishSave(bool success, Result& outcome, Result* result);
    void _startCountdown(int seconds);
    void _onResendTimer();
    void _applyUserInfo(const nlohmann::json& reply);
    void _applyRegion(bool onlyMyRegion);

    Global::IController* _controller;
    Core::User* _user;
    mutable std::mutex _lock;
    int _resultCode = 0;
    std::string _resultValue;
    std::string _userId;
    QString _language;
    std::atomic<int> _resendSeconds{0};
    QTimer* _resendTimer;
    std::atomic<int> _languageUpdates{0};
};

} // namespace Controllers
