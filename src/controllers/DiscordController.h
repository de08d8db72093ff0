#pragma once

#include <QLoggingCategory>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(discordController)

namespace Cloud::Messages {
class Sender;
}
namespace Global {
class IController;
}

namespace Controllers {

class DiscordIpc;

// Publishes the game being played as the user's Discord status and keeps the name of the
// last one for the clip recorder. The socket lives on the pump thread; the presence values
// are shared under one lock.
class DiscordController
{
public:
    struct Config
    {
        // Without one nothing connects; the last game's name is still kept.
        std::string applicationId;
        std::vector<std::string> socketDirectories;
        std::chrono::milliseconds reconnectDelay{500};
    };

    // Reads the application id from the store and looks for the socket where Discord puts it.
    DiscordController(Global::IController* controller, Cloud::Messages::Sender* sender);
    DiscordController(Global::IController* controller, Cloud::Messages::Sender* sender, Config config);
    ~DiscordController();
    DiscordController(const DiscordController&) = delete;
    DiscordController& operator=(const DiscordController&) = delete;

    // Blocks on the game's request: a pool thread's call.
    void setPresence(unsigned gameId);
    bool fetchGame(unsigned gameId);
    void clearPresence();
    QString getLastGameName() const;
    // The pump ends after its current pause.
    void stop();
    // The pump idles longer while the main window is not on screen.
    void setWindowExposed(bool exposed) { _windowExposed.store(exposed); }

private:
    struct Presence
    {
        int gameId = -1;
        QString details;
        QString largeImageKey;
        QString largeImageText;
        QString lastGameName;
    };

    void _publish();
    void _pump();

    Cloud::Messages::Sender* _sender;

    mutable std::mutex _lock;
    Presence _presence;

    std::atomic<bool> _running{false};
    std::atomic<bool> _windowExposed{true};
    std::mutex _pumpLock;
    std::condition_variable _wake;
    std::unique_ptr<DiscordIpc> _ipc;
    std::thread _thread;
};

} // namespace Controllers
