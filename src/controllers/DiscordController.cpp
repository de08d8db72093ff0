/*
 * Turns a game id into the activity shown by the Discord client and remembers the last game's
 * name. setPresence looks the game up over the request sender, stores the texts under _lock and
 * queues an activity with the socket object. A pump thread runs that object's callbacks at short
 * intervals, so connecting, reading and writing happen there and not in the caller. When the
 * client reports ready, the same stored values are published again. Without an application id
 * there is neither socket object nor thread.
 */
#include "controllers/DiscordController.h"

#include "base/Settings.h"
#include "base/ThreadName.h"
#include "cloud/actions/vanstore/GameInfo.h"
#include "controllers/DiscordIpc.h"
#include "controllers/IController.h"

#include <ctime>

Q_LOGGING_CATEGORY(discordController, "Discord Controller")

namespace Controllers {

namespace {

constexpr std::chrono::milliseconds cExposedPause{50};
constexpr std::chrono::milliseconds cHiddenPause{200};

// The activity as discord-rpc builds it: texts that are empty are left out.
nlohmann::json activity(const QString& details, const QString& largeKey, const QString& largeText)
{
    nlohmann::json assets = {{"small_image", "vantrelium_logo"}, {"small_text", "Vantrelium"}};
    if (!largeKey.isEmpty())
        assets["large_image"] = largeKey.toStdString();
    if (!largeText.isEmpty())
        assets["large_text"] = largeText.toStdString();
    // The start time is taken when the activity is built, so each publish, also the one after a
    // reconnect, counts from that moment.
    nlohmann::json result = {{"assets", assets},
                             {"instance", true},
                             {"timestamps", {{"start", static_cast<long long>(std::time(nullptr))}}}};
    if (!details.isEmpty())
        result["details"] = details.toStdString();
    return result;
}

} // namespace

DiscordController::DiscordController(Global::IController* controller, Cloud::Messages::Sender* sender)
    : DiscordController(
          controller, sender,
          Config{controller ? controller->settings()->discordApplicationId().toStdString() : std::string(),
                 DiscordIpc::defaultDirectories(), std::chrono::milliseconds(500)})
{
}

DiscordController::DiscordController(Global::IController*, Cloud::Messages::Sender* sender, Config config)
    : _sender(sender)
{
    // A null controller ends here too, as it yields an empty id. _ipc then stays null, which
    // _publish and clearPresence test for.
    if (config.applicationId.empty()) {
        qCInfo(discordController) << "No Discord application id: presence stays off";
        return;
    }
    DiscordIpc::Handlers handlers;
    handlers.ready = [this] {
        qCDebug(discordController) << "Ready";
        // The flag is carried out of the locked block because _publish takes _lock itself, and a
        // std::mutex must not be locked twice by one thread.
        bool haveGame = false;
        {
            std::lock_guard<std::mutex> guard(_lock);
            haveGame = _presence.gameId != -1;
        }
        if (haveGame)
            _publish();
    };
    handlers.error = [](int code, const QString& message) {
        qCDebug(discordController) << " Error: " << code << message;
    };
    handlers.disconnected = [](int code, const QString& message) {
        qCDebug(discordController) << "Disconnected:" << code << message;
    };
    _ipc = std::make_unique<DiscordIpc>(config.applicationId, config.socketDirectories, std::move(handlers));
    _ipc->setReconnectDelay(config.reconnectDelay);
    // Set before the thread starts: _pump would otherwise see false and return at once.
    _running.store(true);
    _thread = std::thread([this] { _pump(); });
}

DiscordController::~DiscordController()
{
    // The thread must be joined before the members go, since _pump and the handlers use them
    // through this.
    stop();
    if (_thread.joinable())
        _thread.join();
}

void DiscordController::stop()
{
    {
        std::lock_guard<std::mutex> guard(_pumpLock);
        // Changed under _pumpLock so that the change cannot fall between the pump's test of the
        // flag and its sleep, where the notification would be lost.
        _running.store(false);
    }
    _wake.notify_all();
}

void DiscordController::_pump()
{
    setCurrentThreadName("vtrl-discord");
    std::unique_lock<std::mutex> guard(_pumpLock);
    while (_running.load()) {
        // The pause is chosen anew each round, so a change of window exposure counts from the next
        // one. The predicate ignores spurious wakes.
        _wake.wait_for(guard, _windowExposed.load() ? cExposedPause : cHiddenPause,
                       [this] { return !_running.load(); });
        if (!_running.load())
            break;
        // Released during socket work, so stop() does not have to wait for it.
        guard.unlock();
        _ipc->runCallbacks();
        guard.lock();
    }
}

void DiscordController::setPresence(unsigned gameId)
{
    {
        std::lock_guard<std::mutex> guard(_lock);
        _presence.gameId = static_cast<int>(gameId);
    }
    fetchGame(gameId);
    _publish();
}

bool DiscordController::fetchGame(unsigned gameId)
{
    Cloud::Actions::Vanstore::GameInfo request(gameId);
    // False means only that the request failed; a reply without usable data still returns true.
    if (!request.execute(_sender))
        return false;
    const nlohmann::json reply = request.jsonResp();
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_object()) {
        qCWarning(discordController) << "Failed fetchGame. Json dont have 'data' field";
        return true;
    }
    const nlohmann::json& data = reply["data"];
    // Locked only after the request is done, so getLastGameName and the ready handler do not wait
    // on the network.
    std::lock_guard<std::mutex> guard(_lock);
    if (data.contains("name") && data["name"].is_string()) {
        const QString name = QString::fromStdString(data["name"].get<std::string>());
        _presence.details = name;
        _presence.lastGameName = name;
        _presence.largeImageText = name;
    } else {
        qCWarning(discordController) << "Error fetchGame. Json dont have 'name' field";
    }
    if (data.contains("icon") && data["icon"].is_string())
        _presence.largeImageKey = QString::fromStdString(data["icon"].get<std::string>());
    else
        qCWarning(discordController) << "Error fetchGame. Json dont have 'icon' field";
    return true;
}

void DiscordController::_publish()
{
    if (!_ipc)
        return;
    nlohmann::json value;
    {
        std::lock_guard<std::mutex> guard(_lock);
        // Built from one consistent set of values, then queued after _lock is released.
        value = activity(_presence.details, _presence.largeImageKey, _presence.largeImageText);
    }
    _ipc->updatePresence(value);
}

void DiscordController::clearPresence()
{
    {
        std::lock_guard<std::mutex> guard(_lock);
        // -1 keeps the ready handler from publishing after a reconnect. lastGameName is kept on
        // purpose, as it outlives the presence.
        _presence.gameId = -1;
        _presence.details.clear();
        _presence.largeImageKey.clear();
        _presence.largeImageText.clear();
    }
    if (_ipc)
        _ipc->clearPresence();
}

QString DiscordController::getLastGameName() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _presence.lastGameName;
}

} // namespace Controllers
