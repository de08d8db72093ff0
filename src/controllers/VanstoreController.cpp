/*
 * Runs the game store's requests and turns their replies into user state. Each operation builds a
 * request object, executes it on the calling thread through the shared sender and passes the JSON
 * on to the user object, in several cases after checking for a "data" member. The platform and
 * genre replies are also kept here, guarded by a mutex, because their lists are rebuilt from them
 * when the language changes. Network calls are made outside that mutex, so a slow request does not
 * hold up a rebuild. Several operations leave their HTTP status in one shared atomic, which tells
 * about whichever wrote last.
 */
#include "controllers/VanstoreController.h"

#include "base/GTexts.h"
#include "cloud/actions/vanstore/Carousel.h"
#include "cloud/actions/vanstore/Collections.h"
#include "cloud/actions/vanstore/GameInfo.h"
#include "cloud/actions/vanstore/Genre.h"
#include "cloud/actions/vanstore/InstallGame.h"
#include "cloud/actions/vanstore/ListAll.h"
#include "cloud/actions/vanstore/ListInstalled.h"
#include "cloud/actions/vanstore/Platforms.h"
#include "cloud/actions/vanstore/Search.h"
#include "cloud/actions/vanstore/UninstallGame.h"
#include "view/User.h"

#include <QMap>

Q_LOGGING_CATEGORY(vanstoreController, "Vanstore Controller")

namespace Controllers {

namespace {

// Ends in a slash because file names are appended directly. A listed entry without an icon gets
// just this folder as its icon.
const std::string cPlatformImages = "qrc:/img/platforms/";
// Cards of this platform show the default picture.
constexpr int cDefaultPlatform = 16;

// The test to make before reading "data" from a const reply: there, operator[] with a missing key
// is undefined behaviour instead of giving null. The member's type is not looked at.
bool hasData(const nlohmann::json& json)
{
    return json.is_object() && json.contains("data");
}

// Stricter than hasData: the list building inserts, erases and walks entries, which needs an
// array.
bool hasDataArray(const nlohmann::json& json)
{
    return json.is_object() && json.contains("data") && json["data"].is_array();
}

// A missing member, a null or a number gives an empty text, so one odd entry cannot throw a type
// error and stop a whole list.
std::string text(const nlohmann::json& entry, const char* name)
{
    const auto it = entry.find(name);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// -1 is both the id of the "any" entry and the answer for an id that is missing or not an integer.
// Code that skips -1 skips both kinds.
int id(const nlohmann::json& entry)
{
    const auto it = entry.find("id");
    return it != entry.end() && it->is_number_integer() ? it->get<int>() : -1;
}

// Every ".svg" and ".png" in text replaced by with.
std::string replaceImageExtensions(const std::string& text, const std::string& with)
{
    std::string out;
    out.reserve(text.size());
    // Near the end compare sees fewer than four characters and cannot match, so the rest is
    // copied. Inserted text is not scanned again, so ".png" can be replaced by ".png" without
    // looping. "a.svg.png" with an empty replacement gives "a".
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, 4, ".svg") == 0 || text.compare(at, 4, ".png") == 0) {
            out += with;
            at += 4;
        } else {
            out += text[at++];
        }
    }
    return out;
}

std::string lastSegment(const std::string& address)
{
    // "x/y/abc.svg" gives "abc.svg", and a trailing slash gives an empty text.
    const auto slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

std::string textOf(GTexts::TextIDs textId)
{
    return TextsManager::_gTexts ? TextsManager::_gTexts->get(textId).toStdString() : std::string();
}

// The list's first entry stands for "any": the service may send it, else it is put in front.
void nameAllEntry(nlohmann::json& list, GTexts::TextIDs textId)
{
    // On a rebuild the entry from the previous build is already in front with id -1, so it is only
    // renamed, not added twice.
    if (list.empty() || !list.front().is_object() || id(list.front()) != -1)
        list.insert(list.begin(), nlohmann::json{{"id", -1}, {"name", ""}, {"icon", ""}});
    list.front()["name"] = textOf(textId);
}

} // namespace

// Both pointers are kept but not owned, so they must outlive the controller.
VanstoreController::VanstoreController(Cloud::Messages::Sender* sender, Core::User* user)
    : _sender(sender),
      _user(user)
{
}

// The shared end of listInstalled and listAll. A failed page leaves the user's games untouched,
// and the status is stored either way.
bool VanstoreController::_list(const char* what, int page, bool ok, int status, const nlohmann::json& reply)
{
    if (ok) {
        if (page == 1)
            _user->setGames(reply);
        else
            _user->appendGames(reply);
    } else {
        qCWarning(vanstoreController).noquote() << QStringLiteral("Failed to fetch %1 game list").arg(what);
    }
    _lastStatus.store(status);
    return ok;
}

bool VanstoreController::listInstalled(int platform, int genre, const std::string& monetizeType,
                                       const std::string& controller, const std::string& orderBy, int page)
{
    qCInfo(vanstoreController) << "Fetching installed, page" << page;
    Cloud::Actions::Vanstore::ListInstalled request(platform, genre, monetizeType, controller, orderBy, page);
    const bool ok = request.execute(_sender);
    return _list("installed", page, ok, request.resCode(), request.jsonResp());
}

bool VanstoreController::listAll(int collection, int platform, int genre, const std::string& monetizeType,
                                 const std::string& controller, const std::string& orderBy, int page)
{
    qCInfo(vanstoreController) << "Fetching all, page" << page;
    Cloud::Actions::Vanstore::ListAll request(collection, platform, genre, monetizeType, controller, orderBy, page);
    const bool ok = request.execute(_sender);
    return _list("all", page, ok, request.resCode(), request.jsonResp());
}

bool VanstoreController::updatePlatformsAndGenre()
{
    qCDebug(vanstoreController) << "Fetching platforms...";
    Cloud::Actions::Vanstore::Platforms platforms;
    nlohmann::json platformsReply;
    // The reply is read only after a successful request. A failure here does not stop the genre
    // request below.
    const bool platformsOk = platforms.execute(_sender) && hasData(platformsReply = platforms.jsonResp());

    qCDebug(vanstoreController) << "Fetching genres...";
    Cloud::Actions::Vanstore::Genre genres;
    nlohmann::json genresReply;
    const bool genresOk = genres.execute(_sender) && hasData(genresReply = genres.jsonResp());
    _lastStatus.store(genres.resCode());

    // Locked only once both requests are done. A good reply is stored even when the other one
    // failed, and a failed one leaves the older reply in place for retranslate. The lists are
    // built here only when both succeeded.
    std::lock_guard<std::mutex> guard(_repliesLock);
    if (platformsOk)
        _platformsReply = std::move(platformsReply);
    if (!genresOk)
        return false;
    _genresReply = std::move(genresReply);
    if (!platformsOk)
        return false;
    _makePlatformsAndGenres();
    return true;
}

// Under the replies' lock. Works on the stored replies in place, so a language change can
// build them again.
void VanstoreController::_makePlatformsAndGenres()
{
    // A reply that was never fetched is still null and is skipped. The user's setters below run
    // with the lock held, so they must not lead back into a method that takes it: std::mutex is
    // not recursive.
    if (hasDataArray(_platformsReply)) {
        nlohmann::json& list = _platformsReply["data"];
        // The default entry a previous build appended: built again below.
        if (!list.empty() && list.back().is_object() && id(list.back()) == cDefaultPlatform &&
            text(list.back(), "name").empty())
            list.erase(list.end() - 1);
        QMap<int, QString> icons;
        QMap<int, QString> names;
        for (const nlohmann::json& entry : list) {
            if (!entry.is_object() || id(entry) == -1)
                continue;
            // An icon "x/abc.svg" from the service and "qrc:/img/platforms/abc.png" from a
            // previous build both shrink to "abc", so a rebuild gives the same
            // "qrc:/img/platforms/abc.svg".
            const std::string name = replaceImageExtensions(lastSegment(text(entry, "icon")), "");
            icons.insert(id(entry), QString::fromStdString(cPlatformImages + name + ".svg"));
            names.insert(id(entry), QString::fromStdString(text(entry, "name")));
        }
        _user->setPlatformIcons(icons);
        _user->setPlatformsNames(names);
        nameAllEntry(list, GTexts::Txt_Home_AllPlatforms);
        // The list gets ".png" pictures where the map above got ".svg". Cutting back to the file
        // name first keeps the folder from being put in front twice.
        for (nlohmann::json& entry : list) {
            if (entry.is_object())
                entry["icon"] = cPlatformImages + replaceImageExtensions(lastSegment(text(entry, "icon")), ".png");
        }
        // Added after the icon loop, which would have turned "default.svg" into "default.png". The
        // empty name together with this id is how the next build recognises the entry and removes
        // it.
        list.push_back({{"id", cDefaultPlatform}, {"name", ""}, {"icon", cPlatformImages + "default.svg"}});
        _user->setPlatforms(list);
    }
    if (hasDataArray(_genresReply)) {
        nlohmann::json& list = _genresReply["data"];
        nameAllEntry(list, GTexts::Txt_Home_AllGenres);
        _user->setGenres(list);
    }
}

bool VanstoreController::updateCollections()
{
    Cloud::Actions::Vanstore::Collections request;
    if (!request.execute(_sender))
        return false;
    const nlohmann::json reply = request.jsonResp();
    _user->setCollections(nlohmann::json());
    _user->setCollections(reply);
    // The logging macro evaluates its arguments only when debug output is enabled, so dump costs
    // nothing otherwise.
    qCDebug(vanstoreController).noquote() << "Collections:" << QString::fromStdString(reply.dump());
    return true;
}

bool VanstoreController::updateCarousel()
{
    qCDebug(vanstoreController) << "Updating carousel items...";
    Cloud::Actions::Vanstore::Carousel request;
    if (!request.execute(_sender))
        return false;
    _user->setCarousel(request.jsonResp());
    return true;
}

// The result is that of the request alone: a reply without "data" also returns true and leaves the
// current game as it was.
bool VanstoreController::fetchGame(unsigned int gameId)
{
    Cloud::Actions::Vanstore::GameInfo request(gameId);
    const bool ok = request.execute(_sender);
    const nlohmann::json reply = request.jsonResp();
    if (ok && hasData(reply))
        _user->setCurrentGame(reply["data"]);
    _lastStatus.store(request.resCode());
    return ok;
}

// After an install, a game that updateGame finds is refreshed from the install reply; one it does
// not find is fetched in full and added. False can also follow a successful install, when the
// reply or the details bring no data.
bool VanstoreController::addRemoveGame(int gameId, bool add)
{
    nlohmann::json reply;
    if (add) {
        Cloud::Actions::Vanstore::InstallGame request(gameId);
        const bool ok = request.execute(_sender);
        _lastStatus.store(request.resCode());
        if (!ok) {
            qCWarning(vanstoreController) << "Error while Install game";
            return false;
        }
        reply = request.jsonResp();
    } else {
        Cloud::Actions::Vanstore::UninstallGame request(gameId);
        const bool ok = request.execute(_sender);
        // After a successful removal, fetchGame stores its own status over this one, while the
        // return value stays that of the removal.
        _lastStatus.store(request.resCode());
        if (!ok) {
            qCWarning(vanstoreController) << "Error while Uninstal game";
            return false;
        }
        // The current game shows its new state.
        fetchGame(static_cast<unsigned int>(gameId));
        return true;
    }
    if (!hasData(reply))
        return false;
    if (_user->updateGame(reply["data"])) {
        fetchGame(static_cast<unsigned int>(gameId));
        return true;
    }
    // Not listed: it comes first.
    Cloud::Actions::Vanstore::GameInfo details(static_cast<unsigned int>(gameId));
    const bool ok = details.execute(_sender);
    _lastStatus.store(details.resCode());
    if (!ok) {
        qCWarning(vanstoreController) << "Error while get game info. pk: " << gameId;
        return false;
    }
    const nlohmann::json game = details.jsonResp();
    if (!hasData(game))
        return false;
    _user->addGame(game["data"]);
    // Added from its own page: the page shows it in the library too.
    if (_user->currentGamePK() == gameId)
        _user->setCurrentGame(game["data"]);
    return true;
}

// Does not call fetchGame, which would make the related game the current one. An install reply
// without "data" still returns true, but then updates no listed game.
bool VanstoreController::addRemoveRelatedGame(int gameId, bool add)
{
    bool ok = false;
    if (add) {
        Cloud::Actions::Vanstore::InstallGame request(gameId);
        ok = request.execute(_sender);
        const nlohmann::json reply = request.jsonResp();
        if (ok && hasData(reply))
            _user->updateGame(reply["data"]);
        _lastStatus.store(request.resCode());
    } else {
        Cloud::Actions::Vanstore::UninstallGame request(gameId);
        ok = request.execute(_sender);
        _lastStatus.store(request.resCode());
    }
    return ok;
}

nlohmann::json VanstoreController::search(const std::string& name)
{
    // The name is what the user typed: it goes to the debug log only.
    qCDebug(vanstoreController).noquote() << "Starting games search:" << QString::fromStdString(name);
    Cloud::Actions::Vanstore::Search request(name);
    request.execute(_sender);
    return request.jsonResp();
}

void VanstoreController::searchGames(const std::string& name)
{
    _user->setSearchResults(search(name));
}

// Platforms and genres are renamed from the kept replies without a request; the collections are
// not kept here, so they are fetched again. The result tells about the collections only.
bool VanstoreController::retranslate()
{
    {
        // Released at the end of this block, so the blocking request below runs without it.
        std::lock_guard<std::mutex> guard(_repliesLock);
        _makePlatformsAndGenres();
    }
    return updateCollections();
}

} // namespace Controllers
