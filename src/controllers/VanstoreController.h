#pragma once

#include <nlohmann/json.hpp>

#include <QLoggingCategory>

#include <atomic>
#include <mutex>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(vanstoreController)

namespace Cloud::Messages {
class Sender;
}
namespace Core {
class User;
}

namespace Controllers {

// The client of the service's game store: every operation makes its requests at once, on the
// calling thread (blocking), and writes what came back into the user state, whose view and
// models carry it to the GUI thread. Any thread; two callers may overlap.
class VanstoreController
{
public:
    VanstoreController(Cloud::Messages::Sender* sender, Core::User* user);
    VanstoreController(const VanstoreController&) = delete;
    VanstoreController& operator=(const VanstoreController&) = delete;

    // One page of the user's own games, or of a collection. Page 1 replaces the list, later
    // pages are appended. platform and genre: -1 for any; empty texts are not sent.
    bool listInstalled(int platform, int genre, const std::string& monetizeType, const std::string& controller,
                       const std::string& orderBy, int page);
    bool listAll(int collection, int platform, int genre, const std::string& monetizeType,
                 const std::string& controller, const std::string& orderBy, int page);
    // True when both lists were fetched and built.
    bool updatePlatformsAndGenre();
    bool updateCollections();
    bool updateCarousel();
    // Makes the game the user view's current game.
    bool fetchGame(unsigned int id);
    bool addRemoveGame(int id, bool add);
    // The same for a game among the current game's related ones: the current game stays.
    bool addRemoveRelatedGame(int id, bool add);
    // The store's reply to a name search, whatever its status (null when it was not JSON).
    nlohmann::json search(const std::string& name);
    // search, with the answer handed to the user state.
    void searchGames(const std::string& name);
    // The language-dependent lists again: the "all" entries and the collections.
    bool retranslate();

    // HTTP status of the request the last operation made.
    int lastStatus() const { return _lastStatus.load(); }

private:
    bool _list(const char* what, int page, bool ok, int status, const nlohmann::json& reply);
    void _makePlatformsAndGenres();

    Cloud::Messages::Sender* _sender;
    Core::User* _user;
    std::atomic<int> _lastStatus{0};
    std::mutex _repliesLock;
    nlohmann::json _platformsReply;
    nlohmann::json _genresReply;
};

} // namespace Controllers
