/*
 * Carries a streaming session's blocking requests to the cloud service and passes the in-stream
 * controls on to the objects that act on them. Request methods run an action object through
 * _sender, read its JSON with member and intOf, and leave the results in the user, in the
 * mutex-guarded gateway and session fields, or in atomics. setSession has to come before them, as
 * without a sender they fail or do nothing. Control methods go to SettingsController, the session,
 * the settings model or the websocket client, and skip whichever of these is absent. The flag set
 * by setStreamStartingV2 makes the direct start and the gateway request stand aside.
 */
#include "controllers/StreamingController.h"

#include "base/CrossThread.h"
#include "base/GTexts.h"
#include "cloud/actions/streaming/GatewayList.h"
#include "cloud/actions/streaming/GetStreamingGatewayDetails.h"
#include "cloud/actions/streaming/LastSession.h"
#include "cloud/actions/streaming/Possibility.h"
#include "cloud/actions/streaming/SendRating.h"
#include "cloud/actions/streaming/StartStreamingWeb.h"
#include "cloud/actions/streaming/StopSession.h"
#include "controllers/IController.h"
#include "controllers/IStreamingSession.h"
#include "controllers/ModalsController.h"
#include "controllers/SettingsController.h"
#include "net/Client.h"
#include "view/SettingsModel.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QThreadPool>

#include <limits>
#include <optional>

// qCDebug evaluates its arguments only while the category's debug level is on, so nothing the code
// depends on may happen inside a log line.
Q_LOGGING_CATEGORY(streamingController, "Controllers::Streaming")

namespace Controllers {

namespace {

// isAbleToPlay turns this error code into its result 4; other refusals give 0.
constexpr int cBlockedUser = 340003;
// checkLastSession turns this error code into 1, the same result as the status "EN".
constexpr int cNoLastSession = 340401;

// Returns a pointer into the object itself, so the JSON must outlive it; callers keep the reply in
// a local for that reason. A key present with a JSON null still gives a non-null pointer, and
// looking into that null then gives nullptr, so lookups can be chained without a type check
// between them.
const nlohmann::json* member(const nlohmann::json& object, const char* name)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// A number of the reply as an int, a fraction cut off; none for anything an int cannot hold.
std::optional<int> intOf(const nlohmann::json* value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    // Unsigned has to be tested first: the library's is_number_integer is true for unsigned
    // numbers too, and a huge one read as a signed 64-bit value would turn negative. 3000000000 is
    // above 2147483647 and gives none.
    if (value->is_number_unsigned())
        return value->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                   ? std::optional<int>(int(value->get<std::uint64_t>()))
                   : std::nullopt;
    if (value->is_number_integer()) {
        const std::int64_t number = value->get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
                   ? std::optional<int>(int(number))
                   : std::nullopt;
    }
    // The limits are one wider than int's and exclusive because the cast drops the fraction:
    // 2147483647.9 passes and becomes 2147483647, while 2147483648.0 is refused. NaN fails both
    // comparisons and gives none. The range is checked before the cast, since casting a double
    // that does not fit is undefined behaviour.
    const double number = value->get<double>();
    return number > double(std::numeric_limits<int>::min()) - 1.0 &&
                   number < double(std::numeric_limits<int>::max()) + 1.0
               ? std::optional<int>(int(number))
               : std::nullopt;
}

// The error code of a refusal; -1 when the body is not JSON, which is logged.
int refusalCode(const nlohmann::json& reply, const std::string& body)
{
    if (reply.is_null()) {
        qCDebug(streamingController) << "   Json was not accepted!";
        return -1;
    }
    qCDebug(streamingController) << "   Json error: " << QString::fromStdString(body);
    // A JSON body without an integer "error_code" gives 0, which matches neither of the two known
    // codes, so callers treat it as an ordinary failure. A code sent as a string counts as absent.
    const nlohmann::json* code = member(reply, "error_code");
    return code && code->is_number_integer() ? code->get<int>() : 0;
}

// The texts object may not exist; the label is then an empty string instead of a null dereference.
QString text(GTexts::TextIDs id)
{
    return TextsManager::_gTexts ? TextsManager::_gTexts->get(id) : QString();
}

} // namespace

// The controller and the session are borrowed and either may be null; a session is optional by
// default. That is why the methods below test them on use.
StreamingController::StreamingController(Global::IController* controller, IStreamingSession* session, QObject* parent)
    : QObject(parent),
      _controller(controller),
      _session(session)
{
}

// Looked up on each call and not kept, so a model that appears later is found; callers must handle
// null.
VtrlUI::StreamModel* StreamingController::_streamModel() const
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    return model ? model->streamModel() : nullptr;
}

SettingsController* StreamingController::_settingsCtrl() const
{
    return _controller ? _controller->settingsCtrl() : nullptr;
}

void StreamingController::setStreamStartProgress(VtrlUI::StreamModel::StreamStartState state, int current, int count)
{
    VtrlUI::StreamModel* stream = _streamModel();
    if (!stream)
        return;
    // State, step and count travel as one packed value, so a single set on the model changes all
    // three together. The lambda holds copies of the numbers and does not touch this controller.
    CrossThread::post(stream, [stream, state, current, count] {
        stream->setStreamStartProgress(VtrlUI::StreamModel::packStartProgress(state, current, count));
    });
}

void StreamingController::setStreamStartProgress_Curr(int current)
{
    VtrlUI::StreamModel* stream = _streamModel();
    if (!stream)
        return;
    CrossThread::post(stream, [stream, current] {
        // The old value is read inside the posted function, not before posting. Read earlier, it
        // could predate an update still waiting for the model, and writing it back would undo that
        // update's state or count. With step 2 of 5 stored, a call with 3 gives step 3 of 5 in the
        // same state.
        const long progress = stream->streamStartProgress();
        stream->setStreamStartProgress(
            VtrlUI::StreamModel::packStartProgress(VtrlUI::StreamModel::startProgressState(progress), current,
                                                   VtrlUI::StreamModel::startProgressCount(progress)));
    });
}

// Reads the model directly on the calling thread, so an update that was posted but has not run yet
// is not seen.
int StreamingController::streamStartProgress_State() const
{
    const VtrlUI::StreamModel* stream = _streamModel();
    return stream ? VtrlUI::StreamModel::startProgressState(stream->streamStartProgress()) : VtrlUI::StreamModel::Idle;
}

int StreamingController::streamStartProgress_Curr() const
{
    const VtrlUI::StreamModel* stream = _streamModel();
    return stream ? VtrlUI::StreamModel::startProgressCurrent(stream->streamStartProgress()) : 0;
}

// Plain pointers, neither owned nor covered by _lock. They must be in place before pool threads
// start requests, and must outlive those requests.
void StreamingController::setSession(Cloud::Messages::Sender* sender, Core::User* user)
{
    _sender = sender;
    _user = user;
}

StreamingController::StartResult StreamingController::startStreaming(unsigned gameId)
{
    // Tested before readiness, so a start through the queue gives Skipped even when no sender or
    // user is set.
    if (_streamStartingV2.load())
        return StartResult::Skipped;
    if (!_ready())
        return StartResult::Failed;
    qCDebug(streamingController) << "Requesting stream start:" << gameId;
    Cloud::Actions::Streaming::StartStreamingWeb start(gameId);
    const bool ok = start.execute(_sender);
    // An empty address stands for both a failed request and a successful reply without one. Both
    // clear the user's stream info and return Failed; ok only decides whether the warning is
    // logged.
    const std::string url = ok ? start.getURL() : std::string();
    if (url.empty()) {
        // The address of an earlier session must not be taken for this one's.
        _user->setStreamInfo({}, {});
        if (ok)
            qCWarning(streamingController) << "The stream start's reply has no address";
        return StartResult::Failed;
    }
    const std::string sessionId = start.getSessionID();
    _user->setStreamInfo(url, sessionId);
    qCDebug(streamingController) << "Got the game session ID: " << QString::fromStdString(sessionId);
    return StartResult::Done;
}

bool StreamingController::getStreamingDetails()
{
    // Cleared before anything can fail, so that a failed request, or a reply without a gateway,
    // does not leave the previous session's preference behind.
    clearPreferred();
    if (!_ready())
        return false;
    qCDebug(streamingController) << "Requesting stream details...";
    const std::string sessionId = _user->streamSessionID();
    Cloud::Actions::Streaming::GetStreamingGatewayDetails details(sessionId);
    if (!details.execute(_sender))
        return false;
    const nlohmann::json reply = details.jsonResp();
    // The user's query string is replaced only once "data" is known to exist; an earlier return
    // leaves the old one in place.
    const nlohmann::json* data = member(reply, "data");
    if (!data)
        return false;
    _user->setQueryString(details.getQueryString());
    // The gateway is optional: with "gw" absent or not a string the method still succeeds, and
    // hasPreferredGW answers false.
    const nlohmann::json* gateway = member(*data, "gw");
    if (gateway && gateway->is_string()) {
        const std::string host = gateway->get<std::string>();
        qCDebug(streamingController) << "Got the game session ID: " << QString::fromStdString(sessionId);
        qCDebug(streamingController) << "Got preferred GW:" << QString::fromStdString(host);
        // Locked only for the assignment. Holding the mutex during the blocking request would
        // stall readers of the gateway fields on other threads.
        std::lock_guard<std::mutex> guard(_lock);
        _preferredGW = host;
    }
    return true;
}

bool StreamingController::fetchGatewayList()
{
    // Counts as success without a request; the stored list and result code stay as they were.
    if (_streamStartingV2.load())
        return true;
    if (!_sender)
        return false;
    Cloud::Actions::Streaming::GatewayList request;
    const bool ok = request.execute(_sender);
    // Stored for failures too, so resultCode tells why a fetch failed. The gateway list itself is
    // replaced only on success.
    _gatewayListCode.store(request.resCode());
    if (ok) {
        const nlohmann::json reply = request.jsonResp();
        const nlohmann::json* data = member(reply, "data");
        // A reply without "data" empties the list, so gateways from an earlier fetch are not
        // offered again.
        setGatewayList(data ? *data : nlohmann::json::array());
    }
    return ok;
}

// Takes JSON of whatever type comes; the count methods check for an array and report 0 for
// anything else.
void StreamingController::setGatewayList(const nlohmann::json& gateways)
{
    std::lock_guard<std::mutex> guard(_lock);
    _gateways = gateways;
}

// Returns a copy made under the lock, so the caller can walk it while another thread replaces the
// list.
nlohmann::json StreamingController::gatewayList() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _gateways;
}

int StreamingController::gatewaysCount() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _gateways.is_array() ? static_cast<int>(_gateways.size()) : 0;
}

int StreamingController::gatewaysCount(bool priority) const
{
    std::lock_guard<std::mutex> guard(_lock);
    if (!_gateways.is_array())
        return 0;
    int count = 0;
    for (const nlohmann::json& entry : _gateways) {
        // An entry whose "priority" is missing or not a boolean counts for neither value. Of three
        // entries with true, false and no flag, each call counts 1 while gatewaysCount() gives 3,
        // so one count cannot be derived from the other two.
        const nlohmann::json* flag = member(entry, "priority");
        if (flag && flag->is_boolean() && flag->get<bool>() == priority)
            ++count;
    }
    return count;
}

bool StreamingController::hasPreferredGW() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return !_preferredGW.empty();
}

// A copy, since a reference would be read after the lock is released. hasPreferredGW followed by
// this call takes the lock twice, so the result can still be empty if clearPreferred runs in
// between.
std::string StreamingController::preferredGW() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _preferredGW;
}

void StreamingController::clearPreferred()
{
    std::lock_guard<std::mutex> guard(_lock);
    _preferredGW.clear();
}

std::string StreamingController::lastSessionID() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _lastSessionId;
}

int StreamingController::checkLastSession()
{
    if (!_ready())
        return 0;
    qCDebug(streamingController) << "Check the last session...";
    // A reply without a game must not be read as an earlier session's game.
    _lastAppId.store(-1);
    Cloud::Actions::Streaming::LastSession request;
    // A refusal can be a real answer: code 340401 gives 1. Other failures give 0, and in both
    // cases lastAppID stays at -1.
    if (!request.execute(_sender))
        return refusalCode(request.jsonResp(), request.response().body) == cNoLastSession ? 1 : 0;
    const nlohmann::json reply = request.jsonResp();
    const nlohmann::json* data = member(reply, "data");
    if (!data)
        return 0;
    if (const nlohmann::json* id = member(*data, "sessionId"); id && id->is_string()) {
        const std::string sessionId = id->get<std::string>();
        {
            std::lock_guard<std::mutex> guard(_lock);
            _lastSessionId = sessionId;
        }
        // The id is stored with an empty address, because this reply supplies none and one from
        // another session must not be paired with it.
        _user->setStreamInfo({}, sessionId);
    }
    // An "appId" that is missing, not a number or too large for an int leaves the -1 set above.
    if (const std::optional<int> app = intOf(member(*data, "appId")))
        _lastAppId.store(*app);
    const nlohmann::json* status = member(*data, "status");
    if (!status || !status->is_string())
        return 0;
    // The result is the position in this table plus one, so the order is part of the method's
    // contract: "LI" at index 2 gives 3. The loop bound must grow with the table. An unlisted
    // status gives 0.
    static const char* const cStatuses[] = {"EN", "SA", "LI", "UN"};
    const std::string value = status->get<std::string>();
    for (int i = 0; i < 4; ++i) {
        if (value == cStatuses[i])
            return i + 1;
    }
    return 0;
}

// Needs only the sender, as the request uses no user data. It blocks until the service answers.
int StreamingController::isAbleToPlay(int gameId)
{
    if (!_sender)
        return 0;
    qCDebug(streamingController) << "Check the play possibility...";
    Cloud::Actions::Streaming::Possibility request(gameId);
    if (!request.execute(_sender))
        return refusalCode(request.jsonResp(), request.response().body) == cBlockedUser ? 4 : 0;
    const nlohmann::json reply = request.jsonResp();
    const nlohmann::json* data = member(reply, "data");
    const nlohmann::json* possibility = data ? member(*data, "possibility") : nullptr;
    // A missing, non-numeric or out-of-range value becomes 0, the same answer as an unrecognised
    // refusal.
    return intOf(possibility).value_or(0);
}

void StreamingController::sendRating(unsigned rating)
{
    if (!_ready())
        return;
    Cloud::Messages::Sender* sender = _sender;
    // Read now, on the caller's thread: by the time the pool runs the task, the user may already
    // hold another session's id. The task captures the sender and copies but not this controller,
    // so it may outlive the controller but not the sender.
    const std::string sessionId = _user->lastStreamSessionID();
    QThreadPool::globalInstance()->start([sender, sessionId, rating] {
        qCDebug(streamingController) << "Send rating, sessionID: " << QString::fromStdString(sessionId)
                                     << ", rating: " << rating;
        Cloud::Actions::Streaming::SendRating request(sessionId, rating);
        request.execute(sender);
    });
}

void StreamingController::stopSession(const std::string& sessionId)
{
    Cloud::Messages::Sender* sender = _sender;
    if (!sender)
        return;
    QThreadPool::globalInstance()->start([sender, sessionId] {
        qCDebug(streamingController) << "Sending stop session to cloud:" << QString::fromStdString(sessionId);
        // A session left running on the service holds the user's machine: one more try.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            // A new request object for each attempt, so nothing of the failed one carries over.
            // The second attempt follows at once; after it fails the task gives up with only the
            // warnings to show for it.
            Cloud::Actions::Streaming::StopSession stop(sessionId);
            if (stop.execute(sender))
                return;
            qCWarning(streamingController)
                << "The session stop failed, status" << stop.resCode() << "attempt" << attempt;
        }
    });
}

// Atomic because pool threads read it. While it is on, startStreaming returns Skipped and
// fetchGatewayList returns true without asking, so it must be switched off again when the queue's
// start ends.
void StreamingController::setStreamStartingV2(bool on)
{
    qCDebug(streamingController) << "Setting stream starting V2 to: " << (on ? "true" : "false");
    _streamStartingV2.store(on);
}

void StreamingController::toggleMicByShortcut()
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    const VtrlUI::SettingsModel* settings = model ? model->settingsModel() : nullptr;
    // Without a settings model the current state is unknown and counts as not muted, so the toggle
    // mutes: the cautious side for a microphone.
    const bool muted = !(settings && settings->micMuted());
    qCDebug(streamingController) << "Mic toggle by shortcut, muted:" << (muted ? "true" : "false");
    if (SettingsController* control = _settingsCtrl())
        control->setMicMuted(muted);
    // Emitted even without a settings controller. The overlay's changeMicMuted does not emit it,
    // so listeners can tell a shortcut from a click.
    emit micToggledByShortcut(muted);
}

// Leaves the session running: it only ends the cursor's redirection to the overlay and then closes
// the dialog. exitSession is the counterpart that leaves.
void StreamingController::closeExitDialog()
{
    if (!_session)
        return;
    _session->redirectCursorToOverlay(false);
    // The exit dialog, not whichever dialog came to the front meanwhile.
    if (Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr)
        modals->dialogClosed(Global::ModalsController::ExitDialog);
}

void StreamingController::exitSession()
{
    if (!_session)
        return;
    // The session is told first; the dialog is then closed by its kind, as in closeExitDialog.
    _session->exitSession();
    if (Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr)
        modals->dialogClosed(Global::ModalsController::ExitDialog);
}

// The visibility test keeps a repeated call from hiding an overlay that is already hidden.
void StreamingController::closeOverlay()
{
    if (_session && _session->streamingOverlayVisible())
        _session->showStreamingOverlay(false);
}

void StreamingController::endSession()
{
    // Without the hook there is no way to ask, so the session goes on and is not ended
    // unconfirmed.
    if (!_ui.showDialog)
        return;
    Dialog dialog;
    dialog.title = text(GTexts::Txt_Cpp_TerminateSession);
    dialog.text = text(GTexts::Txt_Cpp_AllUnsavedLost);
    // The order matters: the callback gets the button's index, so 0 is cancel and 1 ends the
    // session. defaultButton and the test in the callback both rely on it.
    dialog.buttons = QStringList{text(GTexts::Txt_Global_Cancel).toUpper(), text(GTexts::Txt_SS_EndSession).toUpper()};
    dialog.defaultButton = 1;
    dialog.width = 400;
    dialog.height = 240;
    dialog.iconWidth = 60;
    dialog.iconHeight = 60;
    // Copied so that the callback holds the session and not this controller. The session must live
    // as long as the dialog can be answered.
    IStreamingSession* session = _session;
    _ui.showDialog(dialog, [session](int button) {
        if (button == 1 && session)
            session->stopSession(true);
        // True for either button, so the dialog closes after cancel as well.
        return true;
    });
}

// Called while the slider moves: false applies the value without storing it. commitMouseSens has
// to follow when the slider is let go, or this change is not scheduled for storing. The other
// slider pairs below work the same way.
void StreamingController::changeMouseSens(float value)
{
    if (SettingsController* settings = _settingsCtrl())
        settings->setMouseSense(value, false);
}

// Carries no value; what gets stored is the value last applied through changeMouseSens.
void StreamingController::commitMouseSens()
{
    if (SettingsController* settings = _settingsCtrl())
        settings->commitMouseSense();
}

void StreamingController::aspectRatioClicked()
{
    if (SettingsController* settings = _settingsCtrl())
        settings->toggleAspectRatio();
}

void StreamingController::lockCursorClicked()
{
    if (SettingsController* settings = _settingsCtrl())
        settings->toggleLockCursor();
}

// Takes the wanted state and does not flip the current one, so repeating a call with the same
// value asks for the same result.
void StreamingController::changeMicMuted(bool muted)
{
    qCDebug(streamingController) << "Mic toggle from overlay, muted:" << (muted ? "true" : "false");
    if (SettingsController* settings = _settingsCtrl())
        settings->setMicMuted(muted);
}

void StreamingController::changeMicGain(float value)
{
    if (SettingsController* settings = _settingsCtrl())
        settings->setMicGain(value, false);
}

void StreamingController::commitMicGain()
{
    if (SettingsController* settings = _settingsCtrl())
        settings->commitMicGain();
}

void StreamingController::setMicSensitivity(float value)
{
    if (SettingsController* settings = _settingsCtrl())
        settings->setMicSensitivity(value, false);
}

void StreamingController::commitMicSensitivity()
{
    if (SettingsController* settings = _settingsCtrl())
        settings->commitMicSensitivity();
}

void StreamingController::changeOutMuted(bool muted)
{
    if (SettingsController* settings = _settingsCtrl())
        settings->setOutMuted(muted);
}

void StreamingController::changeOutGain(float value)
{
    if (SettingsController* settings = _settingsCtrl())
        settings->setOutGain(value, false);
}

void StreamingController::commitOutGain()
{
    if (SettingsController* settings = _settingsCtrl())
        settings->commitOutGain();
}

// Brightness, contrast and saturation share one commit, commitVideoSettings, because the settings
// controller tracks the custom picture as a single pending item.
void StreamingController::setBrightness(float value)
{
    if (SettingsController* settings = _settingsCtrl())
        settings->setGLBrightness(value, false);
}

void StreamingController::setContrast(float value)
{
    if (SettingsController* settings = _settingsCtrl())
        settings->setGLContrast(value, false);
}

void StreamingController::setSaturation(float value)
{
    if (SettingsController* settings = _settingsCtrl())
        settings->setGLSaturation(value, false);
}

void StreamingController::commitVideoSettings()
{
    if (SettingsController* settings = _settingsCtrl())
        settings->commitVideoSettings();
}

void StreamingController::resetVideoSettings()
{
    if (SettingsController* settings = _settingsCtrl())
        settings->resetVideoSettings();
}

// The index is passed on unchecked; the settings controller ignores anything but 0, 1 and 2.
void StreamingController::setBrightnessPreset(int preset)
{
    if (SettingsController* settings = _settingsCtrl())
        settings->setBrightnessPreset(preset);
}

void StreamingController::timeoutHereClicked()
{
    if (_session)
        _session->timeoutHere();
}

void StreamingController::timeoutEndClicked()
{
    if (_session)
        _session->timeoutEnd();
}

void StreamingController::priorityContinue()
{
    if (_session)
        _session->priorityContinue();
}

// The session is told before the page changes. The home page is shown even without a session, so
// the user is not left on the streaming page.
void StreamingController::priorityCancel()
{
    if (_session)
        _session->priorityCancel();
    if (_ui.showHomePage)
        _ui.showHomePage();
}

void StreamingController::fpsClicked()
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    VtrlUI::SettingsModel* values = model ? model->settingsModel() : nullptr;
    // A model can only come from a controller, so past this point _controller is not null and is
    // used without a test.
    if (!values)
        return;
    // The model's old state decides the new one: unchecked becomes checked and asks for 120,
    // checked becomes unchecked and asks for 60. The same number goes to the client and to the
    // session, so the two agree.
    const bool checked = !values->fpsChecked();
    values->setFpsChecked(checked);
    if (SettingsController* settings = _settingsCtrl())
        settings->saveFpsChecked(checked);
    const int fps = checked ? 120 : 60;
    if (Core::Net::Websocket::Client* client = _controller->wsClient())
        client->sendFramerateMax(fps);
    if (_session)
        _session->framerateChanged(fps);
}

void StreamingController::bitrateClicked()
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    VtrlUI::SettingsModel* values = model ? model->settingsModel() : nullptr;
    if (!values)
        return;
    SettingsController* settings = _settingsCtrl();
    Core::Net::Websocket::Client* client = _controller->wsClient();
    // Read once before anything is written, since both the new value and the new checked state
    // derive from it. With a start value of 20, checking sends 20 and unchecking sends 0, which
    // lifts the limit.
    const bool wasChecked = values->bitrateChecked();
    const float value = wasChecked ? 0.0f : values->bitrateStartValue();
    values->setBitrateValue(value);
    if (settings)
        settings->saveBitrateValue(value);
    if (client)
        client->sendBitrateMax(static_cast<int>(value));
    if (_session)
        _session->bitrateMaxChanged(static_cast<int>(value));
    values->setBitrateChecked(!wasChecked);
    if (settings)
        settings->saveBitrateChecked(!wasChecked);
}

// Leaves the checked state alone. The model and the settings get the value with its fraction while
// the client and the session get whole numbers: 12.7 is saved as 12.7 and sent as 12.
void StreamingController::bitrateUpdated(float value)
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    if (VtrlUI::SettingsModel* values = model ? model->settingsModel() : nullptr)
        values->setBitrateValue(value);
    if (SettingsController* settings = _settingsCtrl())
        settings->saveBitrateValue(value);
    if (Core::Net::Websocket::Client* client = _controller ? _controller->wsClient() : nullptr)
        client->sendBitrateMax(static_cast<int>(value));
    if (_session)
        _session->bitrateMaxChanged(static_cast<int>(value));
}

void StreamingController::langSelected(int code)
{
    qCDebug(streamingController) << "Switching language to:" << code;
    // Nothing is stored here: without a client the choice is logged and then lost.
    if (Core::Net::Websocket::Client* client = _controller ? _controller->wsClient() : nullptr)
        client->sendKeyboardLayout(static_cast<unsigned>(code));
}

} // namespace Controllers
