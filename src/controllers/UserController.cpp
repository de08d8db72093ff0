/*
 * Sends the account's requests one at a time on the calling thread and spreads what the replies
 * say to the sender, the user's state, the settings and the dialogs. A typical operation builds an
 * action, executes it through the shared sender, copies the outcome into a Result and records the
 * last code and text under the mutex. Operations that change the account then call updateInfo,
 * which reads the whole record again and applies it through _applyUserInfo. Work bound to another
 * object's thread, such as dialogs, the settings model and the resend timer, is handed over
 * through CrossThread.
 */
#include "controllers/UserController.h"

#include "base/CrossThread.h"
#include "base/Settings.h"
#include "cloud/actions/user/CloseSessions.h"
#include "cloud/actions/user/Create.h"
#include "cloud/actions/user/ForgotPassword.h"
#include "cloud/actions/user/Google.h"
#include "cloud/actions/user/IndexGET.h"
#include "cloud/actions/user/Language.h"
#include "cloud/actions/user/Login.h"
#include "cloud/actions/user/Logout.h"
#include "cloud/actions/user/RandomAvatar.h"
#include "cloud/actions/user/Region.h"
#include "cloud/actions/user/ResendConfirmation.h"
#include "cloud/actions/user/SaveAvatar.h"
#include "cloud/actions/user/SavePass.h"
#include "cloud/actions/user/SaveUser.h"
#include "cloud/actions/user/Sessions.h"
#include "cloud/messages/Sender.h"
#include "controllers/IController.h"
#include "controllers/ModalsController.h"
#include "view/SettingsModel.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QTimer>

#include <algorithm>
#include <cctype>

Q_LOGGING_CATEGORY(userController, "Controllers::User")

namespace Controllers {

namespace {

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// A missing key, a value that is not a string and a parent that is not an object give the same
// empty text. Callers can therefore read optional fields without checks, but cannot tell an absent
// field from an empty one.
std::string textAt(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The pointer leads into the reply, so the reply must outlive it. The value found may be of
// another type than an object; textAt copes with that, while direct lookups need their own
// is_object check.
const nlohmann::json* dataOf(const nlohmann::json& reply)
{
    if (!reply.is_object())
        return nullptr;
    const auto found = reply.find("data");
    return found != reply.end() ? &*found : nullptr;
}

// A number sent as text, such as "7", or as a fraction counts as absent.
int intAt(const nlohmann::json& object, const char* key, int absent)
{
    if (!object.is_object())
        return absent;
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : absent;
}

// The whole number at the start of the text, leading blanks skipped; 0 when there is none.
int leadingSeconds(const std::string& text)
{
    // The character is taken as unsigned because std::isspace is undefined for negative values,
    // which bytes outside ASCII can have where char is signed.
    auto it = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    long long value = 0;
    for (; it != text.end() && std::isdigit(static_cast<unsigned char>(*it)); ++it) {
        // " 45 s" gives 45 and "-5" gives 0, as the minus sign ends the scan. The limit is tested
        // after each digit: "9999" passes 999, reaches 9999 and returns 3600. The value so stays
        // at or below 36009, and a long run of digits cannot overflow.
        value = value * 10 + (*it - '0');
        if (value > UserController::cMaxResendSeconds)
            return UserController::cMaxResendSeconds;
    }
    return static_cast<int>(value);
}

// The failure rule of the account requests: the reply's "error_message" and "error_code".
void fillFailure(UserController::Result& result, const nlohmann::json& reply)
{
    result.errorMessage = textAt(reply, "error_message");
    // Without a code the result is 0, not the HTTP status; create uses its own fallback instead.
    result.errorCode = intAt(reply, "error_code", 0);
}

// Works for an action type that has resCode and jsonResp. The result's text, error fields and
// failure are left as they were, so the caller fills those itself.
template <typename A>
void fillFrom(UserController::Result& result, const A& action, bool success)
{
    result.status = action.resCode();
    result.success = success;
    result.reply = action.jsonResp();
}

} // namespace

// The user's state is looked up once, here. Without a controller or a UI model it stays null for
// this object's whole life, which is why its uses are guarded. The timer is created idle and first
// runs when _startCountdown starts it.
UserController::UserController(Global::IController* controller, Cloud::Messages::Sender* sender, QObject* parent)
    : QObject(parent),
      Controller(sender),
      _controller(controller),
      _user(controller && controller->uiModel() ? controller->uiModel()->user() : nullptr),
      _resendTimer(new QTimer(this))
{
    _resendTimer->setInterval(1000);
    connect(_resendTimer, &QTimer::timeout, this, &UserController::_onResendTimer);
}

int UserController::resultCode() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _resultCode;
}

std::string UserController::resultValue() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _resultValue;
}

// One lock covers both reads. Calling resultCode and then resultValue could let another thread's
// outcome slip in between and pair a code with the wrong text.
std::pair<int, std::string> UserController::lastResult() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return {_resultCode, _resultValue};
}

std::string UserController::userID() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _userId;
}

void UserController::setResendError(const QString& error)
{
    if (_user)
        _user->setResendError(error);
}

void UserController::_setLast(int code, const std::string& value)
{
    std::lock_guard<std::mutex> guard(_lock);
    _resultCode = code;
    _resultValue = value;
}

// Leaves the text alone. Many operations therefore begin with _setLast(resultCode(), {}), which
// drops the old text but keeps the old code readable until the new one arrives here.
void UserController::_setLastCode(int code)
{
    std::lock_guard<std::mutex> guard(_lock);
    _resultCode = code;
}

UserController::ResultPtr UserController::signIn(const std::string& email, const std::string& password,
                                                 const std::string& host, std::int32_t nonce)
{
    qCDebug(userController) << "Login action: " << email.c_str() << "...";
    Cloud::Actions::User::Login action(email, password, host);
    action.setNonce(nonce);
    const bool sent = action.execute(_sender);
    auto result = std::make_shared<Result>();
    // Status and failure are copied before the reply is judged, so a refused sign-in carries them
    // too.
    result->status = action.resCode();
    result->failure = action.response().error.failure;
    const nlohmann::json& reply = action.jsonResp();
    const nlohmann::json* data = dataOf(reply);
    const std::string access = data ? textAt(*data, "access_token") : std::string();
    // A request that went through is not yet a sign-in. A 200 reply without an access token leaves
    // success false beside status 200, and neither the sender's tokens nor the user's state are
    // changed.
    if (sent && !access.empty()) {
        const std::string refresh = textAt(*data, "refresh_token");
        _sender->setTokens(access, textAt(*data, "user_data"), refresh);
        if (_user)
            _user->setRefreshToken(refresh);
        result->reply = reply;
        result->success = true;
    } else if (sent) {
        qCWarning(userController) << "Login reply without an access token; status" << result->status;
    }
    _setLast(result->status, {});
    qCDebug(userController) << "Result: " << result->status;
    return result;
}

void UserController::login(INetOperation::PreCheck preCheck, INetOperation::Completion completion,
                           const std::string& email, const std::string& password, const std::string& host,
                           std::int32_t nonce)
{
    // The arguments are captured by value because the caller's strings may be gone when the task
    // runs. The controller itself is captured as a bare pointer, so it must outlive the tasks it
    // starts.
    _sender->pool().start(
        [this, preCheck = std::move(preCheck), completion = std::move(completion), email, password, host, nonce] {
            // A refused pre-check ends the task without calling completion, so a caller must not
            // count on completion to release what it holds.
            if (preCheck && !preCheck())
                return;
            const ResultPtr result = signIn(email, password, host, nonce);
            if (completion)
                completion(result);
        });
}

UserController::ResultPtr UserController::_loginGoogle(const std::string& token, const std::string& refreshToken,
                                                       const std::string& host)
{
    _setLast(resultCode(), {});
    qCDebug(userController) << "Google login action...";
    Cloud::Actions::User::Google action(token, host);
    const bool sent = action.execute(_sender);
    auto result = std::make_shared<Result>();
    result->status = action.resCode();
    result->failure = action.response().error.failure;
    const nlohmann::json& reply = action.jsonResp();
    const nlohmann::json* data = dataOf(reply);
    const std::string access = data ? textAt(*data, "access_token") : std::string();
    if (sent && !access.empty()) {
        const std::string userData = textAt(*data, "user_data");
        const std::string refresh = textAt(*data, "refresh_token");
        // A reply without "user" yields a JSON null here, which textAt turns into an empty e-mail;
        // the login is still saved.
        const std::string email = data->is_object() ? textAt(data->value("user", nlohmann::json()), "email") : "";
        _sender->setTokens(access, userData, refresh);
        if (_user)
            _user->setRefreshToken(refresh);
        if (Global::Settings* settings = _controller ? _controller->settings() : nullptr) {
            const QString qHost = QString::fromStdString(host);
            settings->saveUser({QString::fromStdString(email), qHost, QString::fromStdString(access),
                                QString::fromStdString(userData), QString::fromStdString(refresh)});
            // This is Google's own refresh token as passed in by the caller, not the one from the
            // service's reply that saveUser stored just before. Swapping the two would save each
            // under the other's purpose.
            settings->saveGoogleRefreshToken(QString::fromStdString(refreshToken), qHost);
        }
        result->reply = reply;
        result->success = true;
    }
    _setLastCode(result->status);
    qCDebug(userController) << "Result: " << result->status;
    return result;
}

void UserController::loginGoogle(INetOperation::PreCheck preCheck, INetOperation::Completion completion,
                                 const std::string& token, const std::string& refreshToken, const std::string& host,
                                 bool)
{
    _sender->pool().start(
        [this, preCheck = std::move(preCheck), completion = std::move(completion), token, refreshToken, host] {
            if (preCheck && !preCheck())
                return;
            const ResultPtr result = _loginGoogle(token, refreshToken, host);
            if (completion)
                completion(result);
        });
}

// Blocks the calling thread and returns just the success flag; the status can be read afterwards
// through resultCode.
bool UserController::loginGoogle(const std::string& token, const std::string& refreshToken, const std::string& host,
                                 bool)
{
    return _loginGoogle(token, refreshToken, host)->success;
}

// Ends the session at the service. This method itself resets neither the sender's tokens nor the
// user's state.
bool UserController::logout(Result* result)
{
    _setLast(resultCode(), {});
    qCDebug(userController) << "Logout action";
    Cloud::Actions::User::Logout action;
    // The session it would be filed under is ending, often because the service refused it.
    action.setReportErrors(false);
    const bool success = action.execute(_sender);
    _setLastCode(action.resCode());
    if (result)
        fillFrom(*result, action, success);
    qCInfo(userController) << "Logout result code:" << action.resCode() << "Result: " << boolText(success);
    return success;
}

bool UserController::forgotPassword(const std::string& email, std::int32_t nonce, Result* result)
{
    qCDebug(userController) << "Forgot pass action:" << email.c_str() << "...";
    Cloud::Actions::User::ForgotPassword action(email);
    action.setNonce(nonce);
    const bool success = action.execute(_sender);
    Result outcome;
    fillFrom(outcome, action, success);
    if (success) {
        _startCountdown(cResendSeconds);
    } else {
        fillFailure(outcome, outcome.reply);
        // With 403 the message may begin with the seconds still to wait. "45 seconds left" starts
        // a countdown from 45, while a message that begins with a word gives 0 and starts none.
        if (outcome.status == 403) {
            const int seconds = leadingSeconds(outcome.errorMessage);
            if (seconds > 0)
                _startCountdown(seconds);
        }
    }
    outcome.text = outcome.errorMessage;
    // The code kept here is the HTTP status, also on failure, whereas _recordFailure keeps the
    // reply's own error code.
    _setLast(outcome.status, outcome.text);
    qCDebug(userController) << "Result:" << boolText(success);
    if (result)
        *result = outcome;
    return success;
}

bool UserController::create(const std::string& email, const std::string& password, const std::string& repeated,
                            std::int32_t nonce, Result* result)
{
    qCDebug(userController) << "Create action: " << email.c_str();
    Cloud::Actions::User::Create action(email, password, repeated);
    action.setNonce(nonce);
    const bool success = action.execute(_sender);
    Result outcome;
    fillFrom(outcome, action, success);
    int code = outcome.status;
    if (!success) {
        // The raw body stands in just when the key is missing. A message that is present but not a
        // string gives an empty text.
        const bool hasMessage = outcome.reply.is_object() && outcome.reply.contains("error_message");
        outcome.text = hasMessage ? textAt(outcome.reply, "error_message") : action.response().body;
        outcome.errorMessage = outcome.text;
        // The status is the fallback: a 422 reply without "error_code" records 422, and one with
        // "error_code" 7 records 7.
        outcome.errorCode = intAt(outcome.reply, "error_code", outcome.status);
        code = outcome.errorCode;
    }
    _setLast(code, outcome.text);
    if (result)
        *result = outcome;
    return success;
}

bool UserController::resendConfirmation(const std::string& email, Result* result)
{
    qCDebug(userController) << "Re-sending confirmation email" << email.c_str();
    Cloud::Actions::User::ResendConfirmation action(email);
    const bool success = action.execute(_sender);
    Result outcome;
    fillFrom(outcome, action, success);
    if (success) {
        const nlohmann::json* data = dataOf(outcome.reply);
        outcome.text = data ? textAt(*data, "message") : std::string();
        _setLast(outcome.status, outcome.text);
        // Success starts the full wait before the next mail. The failure branch starts none and
        // shows the message in the user's state instead.
        _startCountdown(cResendSeconds);
    } else {
        _recordFailure(outcome);
        setResendError(QString::fromStdString(outcome.text));
    }
    if (result)
        *result = outcome;
    return success;
}

// Also the last step of the operations that change the account. It clears the last text and
// replaces the last code, so after such an operation resultCode tells how this re-read went.
bool UserController::updateInfo(Result* result)
{
    _setLast(resultCode(), {});
    qCDebug(userController) << "Update user info action...";
    Cloud::Actions::User::IndexGET action;
    const bool success = action.execute(_sender);
    _setLastCode(action.resCode());
    if (success)
        _applyUserInfo(action.jsonResp());
    if (result)
        fillFrom(*result, action, success);
    return success;
}

// Every field is optional: what a reply leaves out keeps its stored value, except the remaining
// time, which is cleared first. Without a user's state nothing is applied, not even the language,
// the id or the region.
void UserController::_applyUserInfo(const nlohmann::json& reply)
{
    if (_user)
        _user->setUserInfo(reply);
    const nlohmann::json* data = dataOf(reply);
    if (!data || !_user)
        return;
    _user->setRemainigTime(QString());
    Global::Settings* settings = _controller ? _controller->settings() : nullptr;
    if (data->is_object() && data->contains("timeLeft") && settings) {
        const QString email = QString::fromStdString(textAt(*data, "email"));
        const QString time = QString::fromStdString(textAt(*data, "timeLeft"));
        // Unknown without an e-mail; false for an e-mail never recorded.
        const bool known = !email.isEmpty();
        const bool notified = known && settings->getFreeTimeNotified(email).value_or(false);
        qCInfo(userController) << "Time left:" << time << "notified:" << boolText(notified);
        // With "01:30:00", a known e-mail and no notice recorded, the time is shown and the dialog
        // posted. With "00:00:00" or an empty time the other branch runs.
        if (!time.isEmpty() && time != QLatin1String("00:00:00")) {
            _user->setRemainigTime(time);
            if (known && !notified) {
                _user->setRemainigNotified(false);
                // This code may be running on a pool thread, so the dialog is posted to the thread
                // of the modals controller. The notice is not recorded here;
                // updateRemainingNotification does that, and until then later replies with time
                // left ask for the dialog again.
                if (Global::ModalsController* modals = _controller->modalsCtrl())
                    CrossThread::post(modals,
                                      [modals] { modals->showDialog(Global::ModalsController::FreeTimeDialog); });
            }
        } else if (notified) {
            _user->setRemainigTime(QString());
            // The time is used up, so the record is taken back; when free time is granted again,
            // the notice can appear once more.
            settings->setFreeTimeNotified(email, false);
        }
    }
    if (data->is_object() && data->contains("languageCode")) {
        const auto& code = (*data)["languageCode"];
        const QString language = QString::fromStdString(code.is_string() ? code.get<std::string>() : std::string());
        bool changed = false;
        {
            std::lock_guard<std::mutex> guard(_lock);
            // The first two letters decide. Going from "en_US" to "en_GB" is no change and keeps
            // the stored value, while "en_US" to "de" is one.
            changed = language.left(2) != _language.left(2);
            if (changed)
                _language = language;
        }
        // Emitted after the lock is released. A directly connected slot that calls currentLanguage
        // would otherwise wait for a mutex its own thread already holds.
        if (changed)
            emit languageChanged(language);
    }
    // The JSON parser stores whole numbers without a sign as unsigned. A negative id or one sent
    // as text is passed over, and the earlier id stays.
    if (data->is_object() && data->contains("id") && (*data)["id"].is_number_unsigned()) {
        std::lock_guard<std::mutex> guard(_lock);
        _userId = std::to_string((*data)["id"].get<unsigned long long>());
    }
    if (data->is_object() && data->contains("onlyMyRegion") && (*data)["onlyMyRegion"].is_boolean())
        _applyRegion((*data)["onlyMyRegion"].get<bool>());
}

// "Only my region" is the negation of the advanced option that allows distant hosts.
void UserController::_applyRegion(bool onlyMyRegion)
{
    qCDebug(userController) << "Only my region state: " << boolText(onlyMyRegion);
    Global::Settings* settings = _controller ? _controller->settings() : nullptr;
    if (!settings)
        return;
    settings->setAdvancedSett(Global::Settings::Advanced_AllowDistant, !onlyMyRegion);
    VtrlUI::SettingsModel* model = _controller->uiModel() ? _controller->uiModel()->settingsModel() : nullptr;
    if (!model)
        return;
    // Read back after the write above, so the mask holds the new option along with the other
    // advanced ones. Just the number travels to the model's thread.
    const int mask = static_cast<int>(settings->loadAdvancedSettings());
    CrossThread::post(model, [model, mask] { model->setAdvancedSettings(mask); });
}

bool UserController::updateRegion(bool onlyMyRegion)
{
    _setLast(resultCode(), {});
    qCDebug(userController) << "Update region state: " << boolText(onlyMyRegion);
    Cloud::Actions::User::Region action(onlyMyRegion);
    action.execute(_sender);
    _setLastCode(action.resCode());
    // Success means exactly 200 here, unlike in the operations that go by what execute returns.
    // The method then returns true even if the re-read that follows fails, because the region
    // itself was accepted.
    if (action.resCode() != 200) {
        qCWarning(userController) << "Failed to update region: " << action.resCode();
        return false;
    }
    // The reply is not the whole account: the record is asked for again.
    updateInfo(nullptr);
    return true;
}

bool UserController::updateLanguage(const std::string& language)
{
    // Recorded before the request, so the choice holds without a session or when the service
    // refuses it. The re-read further down then finds the same language in the reply and emits no
    // languageChanged.
    setCurrentLanguage(QString::fromStdString(language));
    // Counts calls, including those that end below for want of a session.
    ++_languageUpdates;
    // Without a session there is no account to tell.
    if (_sender->accessToken().empty())
        return false;
    _setLast(resultCode(), {});
    qCDebug(userController) << "Update language:" << language.c_str();
    Cloud::Actions::User::Language action(language);
    action.execute(_sender);
    _setLastCode(action.resCode());
    if (action.resCode() != 200) {
        qCWarning(userController) << "Failed to update language:" << action.resCode();
        return false;
    }
    // The reply is not the whole account: the record is asked for again.
    updateInfo(nullptr);
    return true;
}

QString UserController::currentLanguage() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _language;
}

// Stores the value silently: languageChanged comes from _applyUserInfo, when a reply brings
// another language.
void UserController::setCurrentLanguage(const QString& language)
{
    std::lock_guard<std::mutex> guard(_lock);
    _language = language;
}

bool UserController::updateCloudSessions()
{
    _setLast(resultCode(), {});
    qCDebug(userController) << "Updating user cloud sessions...";
    Cloud::Actions::User::Sessions action;
    const bool success = action.execute(_sender);
    _setLastCode(action.resCode());
    // The list is replaced on success alone; after a failed request the earlier sessions stay on
    // show.
    if (success && _user)
        _user->setCloudSessions(action.jsonResp());
    return success;
}

// The list in the user's state is not refreshed here. Call updateCloudSessions afterwards to see
// the session gone.
bool UserController::closeCloudSession(int id)
{
    _setLast(resultCode(), {});
    qCDebug(userController) << "Closing cloud sessions:" << id;
    Cloud::Actions::User::CloseSessions action(id);
    const bool success = action.execute(_sender);
    _setLastCode(action.resCode());
    return success;
}

bool UserController::saveUser(const std::string& name, const std::string& email, const std::string& gender, int day,
                              int month, int year, const std::string& phone, const std::string& facebook,
                              Result* result)
{
    _setLast(resultCode(), {});
    qCDebug(userController) << "Updating user...";
    Cloud::Actions::User::SaveUser action(name, email, gender, day, month, year, facebook, phone);
    const bool success = action.execute(_sender);
    Result outcome;
    fillFrom(outcome, action, success);
    bool answer = false;
    if (success) {
        const nlohmann::json* data = dataOf(outcome.reply);
        const std::string message = data ? textAt(*data, "message") : std::string();
        _setLastCode(outcome.status);
        // The return value is that of the re-read. If the save succeeds but the re-read fails, the
        // method returns false while the caller's Result says success.
        answer = updateInfo();
        outcome.text = message;
        // updateInfo has just emptied the last text, so the service's message is put back, next to
        // the code of the re-read.
        if (!message.empty())
            _setLast(resultCode(), message);
    } else {
        _recordFailure(outcome);
    }
    if (result)
        *result = outcome;
    return answer;
}

// Returns an empty string when the request fails or the reply has no "avatar" text; the Result
// tells the two apart. The account is read again on success, but the outcome of that does not
// change what is returned.
QString UserController::getAvatar(Result* result)
{
    Cloud::Actions::User::RandomAvatar action;
    const bool success = action.execute(_sender);
    Result outcome;
    fillFrom(outcome, action, success);
    QString picture;
    if (success) {
        const nlohmann::json* data = dataOf(outcome.reply);
        picture = QString::fromStdString(data ? textAt(*data, "avatar") : std::string());
        _setLastCode(outcome.status);
        updateInfo();
    } else {
        _recordFailure(outcome);
    }
    if (result)
        *result = outcome;
    return picture;
}

bool UserController::saveAvatar(const std::string& path, int width, int height, int marginX, int marginY,
                                bool pickedFile, Result* result)
{
    _setLast(resultCode(), {});
    qCDebug(userController).noquote() << "Saving avatar...\n\t" << path.c_str() << "\n\t" << width << "\n\t" << height
                                      << "\n\t" << marginX << "\n\t" << marginY;
    using Cloud::Actions::User::SaveAvatar;
    // The path is either a file the user picked or an address, and pickedFile tells the action
    // which of them to expect.
    SaveAvatar action(path, width, height, marginX, marginY,
                      pickedFile ? SaveAvatar::Source::PickedFile : SaveAvatar::Source::Address);
    const bool success = action.execute(_sender);
    Result outcome;
    fillFrom(outcome, action, success);
    return _finishSave(success, outcome, result);
}

bool UserController::savePass(const std::string& oldPassword, const std::string& newPassword,
                              const std::string& confirmation, Result* result)
{
    _setLast(resultCode(), {});
    qCDebug(userController) << "Changing password...";
    Cloud::Actions::User::SavePass action(oldPassword, newPassword, confirmation);
    const bool success = action.execute(_sender);
    Result outcome;
    fillFrom(outcome, action, success);
    return _finishSave(success, outcome, result);
}

// A failed request's message becomes its text and the last result.
void UserController::_recordFailure(Result& outcome)
{
    fillFailure(outcome, outcome.reply);
    outcome.text = outcome.errorMessage;
    // The last code becomes the reply's error code, which is 0 when the reply has none. The HTTP
    // status remains in outcome.status.
    _setLast(outcome.errorCode, outcome.text);
}

// A saved change is shown once the account's information was read again.
bool UserController::_finishSave(bool success, Result& outcome, Result* result)
{
    if (!success)
        _recordFailure(outcome);
    // Copied before the re-read, so the caller's Result describes the save request itself.
    if (result)
        *result = outcome;
    // A failed save skips the re-read, which would otherwise wipe the message that _recordFailure
    // has just stored.
    return success && updateInfo();
}

void UserController::updateRemainingNotification()
{
    Global::Settings* settings = _controller ? _controller->settings() : nullptr;
    if (!settings || !_user)
        return;
    // Stored under the user's e-mail, the key by which _applyUserInfo looks up whether the notice
    // was shown.
    settings->setFreeTimeNotified(_user->userEmail(), true);
    _user->setRemainigNotified(true);
}

void UserController::setResendTickMs(int ms)
{
    // A timer must be handled on its own thread, hence the hand-over. The lower bound of 1 keeps a
    // zero interval from firing on each pass of the event loop.
    CrossThread::call(this, [this, ms] { _resendTimer->setInterval(std::max(1, ms)); });
}

// The countdown lives on this object's thread: a reply on a pool thread only posts it.
void UserController::_startCountdown(int seconds)
{
    seconds = std::clamp(seconds, 0, cMaxResendSeconds);
    CrossThread::post(this, [this, seconds] {
        // The number is stored and shown before the timer starts, so the first tick already counts
        // down from it.
        _resendSeconds.store(seconds);
        if (_user)
            _user->setRepeatTimeout(seconds);
        // Starting a running timer restarts it, so a new countdown replaces the old one and gets a
        // full first interval.
        _resendTimer->start();
    });
}

void UserController::_onResendTimer()
{
    const int left = _resendSeconds.load();
    // The stop comes one tick after zero was shown. From 2 the ticks show 1 and then 0, and the
    // third finds 0 and stops the timer.
    if (left <= 0) {
        _resendTimer->stop();
        return;
    }
    // A separate load and store are enough, since the countdown's writes happen on this object's
    // thread; the atomic serves readers on other threads.
    _resendSeconds.store(left - 1);
    if (_user)
        _user->setRepeatTimeout(left - 1);
}

} // namespace Controllers
