/*
 * Builds a fixed set of games from nothing but their ids and answers HTTP-style requests about
 * them with JSON bodies or picture files. The constructor fills the game list once and nothing
 * changes it later, so a game's id minus one is its index everywhere. What can change afterwards
 * (library, picture address, delays) sits behind one mutex. A list request runs through the filter
 * and sort, which give ids, and then the paging, which turns one slice of them into cards. The
 * private helpers that build cards and details expect the mutex to be held already, while the list
 * and page steps take it themselves.
 */
#include "peers/StoreCatalogue.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace Peers {

namespace {

// Pictures made at build time by the ffmpeg tool (tests/peers/CMakeLists.txt).
const char* const cImageDir = VTRL_CATALOGUE_IMAGES;
// Picture numbers are an id modulo these counts, so the image directory needs icon0 to icon7 and
// banner0 to banner1.
constexpr int cIcons = 8;
constexpr int cBanners = 2;

// Names whose characters a request must carry intact, at fixed ids.
const QMap<int, QString>& specialNames()
{
    // The plus, ampersand, percent and hash signs all have a meaning of their own in a URL, and
    // the UTF-8 name needs several bytes per character. An id that is not in the map yields an
    // empty string, which tells the constructor to make up a name.
    static const QMap<int, QString> names{
        {7, QStringLiteral("C++ Quest")},
        {11, QStringLiteral("a&b Adventures")},
        {13, QStringLiteral("100% Orange")},
        {17, QStringLiteral("#1 Racer")},
        {19, QString::fromUtf8("Caf\xC3\xA9 \xC3\x9Cn\xC3\xAF \xE6\x98\x9F\xE7\x90\x83")},
        {23, QStringLiteral("Star Wars Saga")},
    };
    return names;
}

// The constructor indexes both word lists modulo 8, so they must keep eight entries each.
const char* const cAdjectives[] = {"Silent", "Crimson", "Hidden", "Frozen", "Electric", "Ancient", "Lucky", "Brave"};
const char* const cNouns[] = {"Harbor", "Circuit", "Forest", "Legion", "Garden", "Orbit", "Citadel", "Rally"};

// The three platform arrays run in parallel: entry i of each describes the same platform. The 4 in
// the constructor and in the platforms route is their length and has to change with them.
const int cPlatformIds[] = {1, 2, 3, StoreCatalogue::cWidePlatform};
const char* const cPlatformNames[] = {"Steam", "Epic", "GOG", "Wide"};
const char* const cPlatformIcons[] = {"steam.svg", "epic.svg", "gog.png", "wide.svg"};
// Parallel to cGenreNames; the 5 in the constructor and in the genres route is their common
// length.
const int cGenreIds[] = {1, 2, 3, 4, StoreCatalogue::cWideGenre};
const char* const cGenreNames[] = {"Action", "Racing", "Puzzle", "Strategy", "Wide genre"};

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray data(const QJsonValue& value)
{
    return json(QJsonObject{{"data", value}});
}

// A missing item, text that is no number and a number too large for int all give the fallback.
int intItem(const QUrlQuery& query, const char* name, int fallback)
{
    bool ok = false;
    const int value = query.queryItemValue(QLatin1String(name)).toInt(&ok);
    return ok ? value : fallback;
}

// An unknown collection holds no game. That includes the -1 used when a request names none, so a
// plain list request without a collection is answered with an empty page.
bool inCollection(int collection, const QJsonObject& game)
{
    switch (collection) {
    case 1:
        return true;
    case 2:
        return game.value("id").toInt() % 2 == 0;
    case 3:
        return game.value("monetizeType").toString() == QLatin1String("free");
    default:
        return false;
    }
}

} // namespace

// Everything about a game follows from its id, so two catalogues of the same size are equal and a
// test can work out what to expect.
StoreCatalogue::StoreCatalogue(int games, int perPage)
    : _perPage(perPage)
{
    for (int id = 1; id <= games; ++id) {
        // Zero-based position for the word and id tables. Id 10 gives k = 9, hence adjective 1 and
        // noun 1: "Crimson Circuit 10". The 64 word pairs repeat in larger catalogues; the id at
        // the end keeps the names apart.
        const int k = id - 1;
        QString name = specialNames().value(id);
        if (name.isEmpty())
            name = QStringLiteral("%1 %2 %3").arg(cAdjectives[k % 8], cNouns[(k / 8) % 8]).arg(id);
        // Every fifth game has a second platform, the next one in the table. Id 5 gives k = 4, so
        // entries 0 and 1: platforms 1 and 2. Id 4 gets the wide platform alone.
        QJsonArray platform{cPlatformIds[k % 4]};
        if (id % 5 == 0)
            platform.append(cPlatformIds[(k + 1) % 4]);
        // Every third game has a second genre, two places further on. Id 3 gives k = 2, so entries
        // 2 and 4: genre 3 and the wide genre.
        QJsonArray genre{cGenreIds[k % 5]};
        if (id % 3 == 0)
            genre.append(cGenreIds[(k + 2) % 5]);
        const char* promos[] = {"", "onsale", "freeweekend", "nowfree"};
        QJsonObject game{
            {"id", id},
            {"name", name},
            {"publisher", QStringLiteral("Publisher %1").arg(id % 7)},
            {"descriptionUrl", id % 4 == 0 ? QStringLiteral("https://publisher.test/games/%1").arg(id) : QString()},
            {"monetizeType", id % 3 == 0 ? "free" : "paid"},
            {"platform", platform},
            {"genre", genre},
            {"controller", id % 2 == 0},
            {"maintenance", id % 29 == 0},
            {"unavailable", id % 31 == 0},
            {"underEula", id % 37 == 0},
            {"launchLimit", id % 41 == 0},
            {"storePromo", QString::fromLatin1(promos[id % 4])},
            // The service's popularity order: a fixed shuffle.
            {"popularity", (id * 37) % (games + 1)},
        };
        // Ids start at 1 and are appended in order, which is what makes index id - 1 valid in all
        // lookups.
        _games.push_back(game);
        // Ids 1, 4, 11, 14 and so on start in the library: 60 of the default 300.
        if (id % 10 == 1 || id % 10 == 4)
            _library.insert(id);
    }
}

void StoreCatalogue::setImageHost(const QString& origin)
{
    std::lock_guard<std::mutex> guard(_lock);
    _imageHost = origin;
}

// The delay is looked up by the whole search text, case included, although the search itself
// ignores case. A later call for the same name replaces the earlier delay.
void StoreCatalogue::delaySearch(const QString& name, int ms)
{
    std::lock_guard<std::mutex> guard(_lock);
    _searchDelays[name] = ms;
}

void StoreCatalogue::delayLists(int ms)
{
    std::lock_guard<std::mutex> guard(_lock);
    _listDelay = ms;
}

bool StoreCatalogue::inLibrary(int id) const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _library.contains(id);
}

// Uses the same modulo as _card, so the file matches the icon address in the game's card: id 9 has
// icon1.png in both.
QString StoreCatalogue::iconFile(int id)
{
    return QStringLiteral("%1/icon%2.png").arg(QLatin1String(cImageDir)).arg(id % cIcons);
}

// The caller must hold _lock, because this reads _library and _imageHost. Taking it here would
// deadlock, as std::mutex is not recursive. Popularity serves only the sorting and stays out of
// answers; the controller flag is left out too, and _details puts it back.
QJsonObject StoreCatalogue::_card(const QJsonObject& game) const
{
    QJsonObject card = game;
    const int id = game.value("id").toInt();
    card.insert("icon", QStringLiteral("%1/img/icon%2.png").arg(_imageHost).arg(id % cIcons));
    card.insert("installed", _library.contains(id));
    card.remove("popularity");
    card.remove("controller");
    return card;
}

// An id outside 1 to size() gives an empty object.
QJsonObject StoreCatalogue::game(int id) const
{
    std::lock_guard<std::mutex> guard(_lock);
    return id >= 1 && id <= int(_games.size()) ? _card(_games[size_t(id - 1)]) : QJsonObject();
}

// The caller must hold _lock, as for _card, and must have checked that the id is in range.
QJsonObject StoreCatalogue::_details(int id) const
{
    QJsonObject details = _card(_games[size_t(id - 1)]);
    details.insert("controller", _games[size_t(id - 1)].value("controller"));
    details.insert("mouse", true);
    details.insert("keyboard", id % 6 != 0);
    details.insert("bannerImage", QStringLiteral("%1/img/banner%2.png").arg(_imageHost).arg(id % cBanners));
    // The text mixes line breaks, simple formatting, a script element, a javascript link and an
    // ordinary web link, so whoever displays it has to deal with each kind.
    details.insert("description", QStringLiteral("The %1 story.\r\nPlay it <b>now</b>, <i>together</i>."
                                                 "<script>alert(1)</script><a href=\"javascript:alert(2)\">x</a>"
                                                 "<a href=\"https://publisher.test/%2\">Site</a>")
                                      .arg(details.value("name").toString())
                                      .arg(id));
    // Six entries, one for each remainder. Id 5 gets 200, far above the other ages.
    details.insert("ageLimit", QJsonArray{3, 7, 12, 16, 18, 200}.at(id % 6));
    // Years run from 2010 to 2024, months from 01 to 09 and days from 10 to 19, so each result is
    // a real date. Id 7 gives 2017-08-17.
    details.insert("releaseDate", QStringLiteral("20%1-0%2-1%3").arg(10 + id % 15).arg(1 + id % 9).arg(id % 10));
    details.insert("developer", QStringLiteral("Studio %1").arg(id % 5));
    const char* saves[] = {"cloud", "local", "no"};
    details.insert("saveType", QLatin1String(saves[id % 3]));
    details.insert("stores", QJsonObject{{"fanatical", "https://fanatical.test/g"},
                                         {"steam", QStringLiteral("https://store.test/app/%1").arg(id)}});
    details.insert("trailers", QJsonArray{QJsonObject{{"url", "https://video.test/watch?v=abc_DEF-12"}},
                                          QJsonObject{{"url", "javascript:alert(3)"}}});
    QJsonArray images;
    for (int i = 0; i < 5; ++i)
        images.append(QStringLiteral("%1/img/banner%2.png").arg(_imageHost).arg(i % cBanners));
    details.insert("images", images);
    QJsonArray related;
    // The three following ids, wrapping at the end: of 300 games, id 299 is related to 300, 1 and
    // 2. With fewer than four games the list comes back round to the game itself.
    for (int other :
         {id % int(_games.size()) + 1, (id + 1) % int(_games.size()) + 1, (id + 2) % int(_games.size()) + 1})
        related.append(_card(_games[size_t(other - 1)]));
    details.insert("relatedApps", related);
    return details;
}

std::vector<int> StoreCatalogue::list(int collection, int platform, int genre, bool freeOnly, bool controllerOnly,
                                      const QString& orderBy, bool library) const
{
    // The pointers stay valid after the guard ends, because _games is not changed after
    // construction. Only the library check needs the lock.
    std::vector<const QJsonObject*> games;
    {
        std::lock_guard<std::mutex> guard(_lock);
        for (const QJsonObject& game : _games) {
            const int id = game.value("id").toInt();
            // For a library request the collection is ignored; the remaining filters apply to both
            // kinds.
            if (library ? !_library.contains(id) : !inCollection(collection, game))
                continue;
            // A negative platform or genre means no filter.
            if (platform >= 0 && !game.value("platform").toArray().contains(platform))
                continue;
            if (genre >= 0 && !game.value("genre").toArray().contains(genre))
                continue;
            if (freeOnly && game.value("monetizeType").toString() != QLatin1String("free"))
                continue;
            if (controllerOnly && !game.value("controller").toBool())
                continue;
            games.push_back(&game);
        }
    }
    const auto name = [](const QJsonObject* game) { return game->value("name").toString(); };
    const auto id = [](const QJsonObject* game) { return game->value("id").toInt(); };
    if (orderBy == QLatin1String("az") || orderBy == QLatin1String("za")) {
        const bool up = orderBy == QLatin1String("az");
        // Equal names must compare as false in both directions, as the sort requires; being
        // stable, it then leaves them in id order.
        std::stable_sort(games.begin(), games.end(), [&](const QJsonObject* a, const QJsonObject* b) {
            const int order = QString::compare(name(a), name(b), Qt::CaseInsensitive);
            return up ? order < 0 : order > 0;
        });
    } else if (orderBy == QLatin1String("new") || orderBy == QLatin1String("started")) {
        // Higher ids count as newer, and "started" gives the same order.
        std::stable_sort(games.begin(), games.end(),
                         [&](const QJsonObject* a, const QJsonObject* b) { return id(a) > id(b); });
    } else {
        // Any other order, including none, puts the highest popularity first. With 300 games the
        // values are 1 to 300 without repeats, and id 122 leads (122 * 37 = 4514, which leaves 300
        // modulo 301). Where a catalogue's size makes values equal, the lower id comes first.
        std::stable_sort(games.begin(), games.end(), [](const QJsonObject* a, const QJsonObject* b) {
            return a->value("popularity").toInt() > b->value("popularity").toInt();
        });
    }
    std::vector<int> ids;
    for (const QJsonObject* game : games)
        ids.push_back(id(game));
    return ids;
}

// Takes _lock itself, so it must be called without it.
QByteArray StoreCatalogue::_page(const std::vector<int>& ids, int page) const
{
    const int total = int(ids.size());
    // Pages count from 1, and smaller numbers are read as 1. With 40 per page, page 8 starts at
    // index 280.
    const int first = (std::max(page, 1) - 1) * _perPage;
    QJsonArray games;
    std::lock_guard<std::mutex> guard(_lock);
    for (int i = first; i < std::min(total, first + _perPage); ++i)
        games.append(_card(_games[size_t(ids[size_t(i)] - 1)]));
    // Positions are one-based and inclusive: page 8 of 300 games runs from 281 to 300. A page past
    // the end has no games and reports 0 for both, while the total still counts all matches.
    const int from = games.isEmpty() ? 0 : first + 1;
    const int to = games.isEmpty() ? 0 : first + games.size();
    const QJsonObject meta{
        {"from", from}, {"to", to}, {"total", total}, {"current_page", page}, {"per_page", _perPage}};
    return json(QJsonObject{{"data", games}, {"meta", meta}});
}

QStringList StoreCatalogue::namesMatching(const QString& text) const
{
    QStringList names;
    std::lock_guard<std::mutex> guard(_lock);
    for (const QJsonObject& game : _games) {
        const QString name = game.value("name").toString();
        if (name.contains(text, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

// Each branch takes the lock for itself, since some call methods that lock. Fields of out that a
// branch does not set keep the caller's values, by default status 200 and JSON without delay.
bool StoreCatalogue::answer(const QByteArray& method, const QByteArray& route, const QByteArray& rawQuery, Answer& out)
{
    // Decoded the way a server decodes a query: %XX to bytes, the bytes as UTF-8.
    const QUrlQuery query(QString::fromUtf8(rawQuery));
    // Only letters and digits can be captured, so the file name built from it cannot leave the
    // image directory.
    static const QRegularExpression image(QStringLiteral("^/img/(icon[0-9]+|banner[0-9]+)\\.png$"));
    // The minus sign is accepted so that an id such as -1 gets the 404 answer below instead of
    // counting as an unknown route. Words like "search" or "genres" do not match, so the order of
    // the branches does not matter here.
    static const QRegularExpression oneGame(QStringLiteral("^/vanstore/applications/(-?[0-9]+)$"));
    static const QRegularExpression libraryGame(QStringLiteral("^/vanstore/applications/installed/(-?[0-9]+)$"));
    const QString path = QString::fromLatin1(route);

    if (const auto match = image.match(path); method == "GET" && match.hasMatch()) {
        QFile file(QStringLiteral("%1/%2.png").arg(QLatin1String(cImageDir), match.captured(1)));
        // A picture number without a file is treated like an unknown route.
        if (!file.open(QIODevice::ReadOnly))
            return false;
        out.body = file.readAll();
        out.contentType = "image/png";
        return true;
    }
    if (method == "GET" && route == "/vanstore/applications/platforms") {
        QJsonArray platforms;
        for (int i = 0; i < 4; ++i)
            platforms.append(
                QJsonObject{{"id", cPlatformIds[i]},
                            {"name", cPlatformNames[i]},
                            {"icon", QStringLiteral("https://cdn.test/platforms/%1").arg(cPlatformIcons[i])}});
        out.body = data(platforms);
        return true;
    }
    if (method == "GET" && route == "/vanstore/applications/genres") {
        QJsonArray genres;
        for (int i = 0; i < 5; ++i)
            genres.append(QJsonObject{{"id", cGenreIds[i]}, {"name", cGenreNames[i]}});
        out.body = data(genres);
        return true;
    }
    if (method == "GET" && route == "/vanstore/applications/collections") {
        out.body = data(QJsonArray{
            QJsonObject{{"id", 1}, {"name", "Popular"}, {"description", "Everyone plays these"}, {"footerHint", ""}},
            QJsonObject{{"id", 2}, {"name", "New"}, {"description", "Fresh"}, {"footerHint", "More every week"}},
            QJsonObject{{"id", 3}, {"name", "Free to play"}, {"description", "Free"}, {"footerHint", ""}},
        });
        return true;
    }
    if (method == "GET" && route == "/vanstore/carousel") {
        QString host;
        {
            // Only the address is shared state here, so a copy is enough and the banners are built
            // without the lock.
            std::lock_guard<std::mutex> guard(_lock);
            host = _imageHost;
        }
        QJsonArray banners;
        // The first two banners lead to games 5 and 6 and have no url; the third has no game (-1)
        // and opens an outside page.
        for (int i = 0; i < 3; ++i)
            banners.append(QJsonObject{{"id", i + 1},
                                       {"appId", i == 2 ? -1 : 5 + i},
                                       {"title", QStringLiteral("Banner %1").arg(i + 1)},
                                       {"subtitle", "This week"},
                                       {"subtitleColor", "#FFCC00"},
                                       {"backgroundImage", QStringLiteral("%1/img/banner%2.png").arg(host).arg(i % 2)},
                                       {"backgroundColor", "#101020"},
                                       {"logo", QStringLiteral("%1/img/icon%2.png").arg(host).arg(i)},
                                       {"mobileImage", ""},
                                       {"buttonText", "Play now"},
                                       {"url", i == 2 ? "https://news.test/" : ""},
                                       {"external", i == 2}});
        out.body = data(banners);
        return true;
    }
    if (method == "GET" && (route == "/vanstore/applications" || route == "/vanstore/applications/installed")) {
        const bool library = route.endsWith("/installed");
        // Missing numbers become -1, which switches off the platform and genre filters. A
        // monetizeType other than "free", or a controller value other than "true", filters
        // nothing.
        const std::vector<int> ids =
            list(intItem(query, "collection", -1), intItem(query, "platform", -1), intItem(query, "genre", -1),
                 query.queryItemValue("monetizeType", QUrl::FullyDecoded) == QLatin1String("free"),
                 query.queryItemValue("controller", QUrl::FullyDecoded) == QLatin1String("true"),
                 query.queryItemValue("orderBy", QUrl::FullyDecoded), library);
        out.body = _page(ids, intItem(query, "page", 1));
        // Locked only now: list and _page above take the same mutex and would deadlock under this
        // guard.
        std::lock_guard<std::mutex> guard(_lock);
        out.delayMs = _listDelay;
        return true;
    }
    if (method == "GET" && route == "/vanstore/applications/search") {
        // Decoding happens after the query is split into items, so "a%26b" arrives as one name
        // with its ampersand. A plus sign stays a plus and is not turned into a space.
        const QString name = query.queryItemValue("name", QUrl::FullyDecoded);
        QJsonArray found;
        // Held over the whole loop, because _card and the delay lookup below both need it.
        std::lock_guard<std::mutex> guard(_lock);
        for (const QJsonObject& game : _games) {
            if (game.value("name").toString().contains(name, Qt::CaseInsensitive))
                found.append(_card(game));
        }
        out.body = data(found);
        out.delayMs = _searchDelays.value(name, 0);
        return true;
    }
    if (const auto match = oneGame.match(path); method == "GET" && match.hasMatch()) {
        // A number too large for int converts to 0 and so ends in the 404 as well.
        const int id = match.captured(1).toInt();
        std::lock_guard<std::mutex> guard(_lock);
        if (id < 1 || id > int(_games.size())) {
            out.status = 404;
            out.body = json(QJsonObject{{"error_code", 404}, {"error_message", "No such game"}});
            return true;
        }
        out.body = data(_details(id));
        return true;
    }
    if (const auto match = libraryGame.match(path); (method == "PATCH" || method == "DELETE") && match.hasMatch()) {
        const int id = match.captured(1).toInt();
        std::lock_guard<std::mutex> guard(_lock);
        if (id < 1 || id > int(_games.size())) {
            out.status = 404;
            out.body = json(QJsonObject{{"error_code", 404}, {"error_message", "No such game"}});
            return true;
        }
        // Repeating either request changes nothing further. The change comes before the answer is
        // built, so the card returned for PATCH already says installed; DELETE answers with an
        // empty object.
        if (method == "PATCH")
            _library.insert(id);
        else
            _library.remove(id);
        out.body = method == "PATCH" ? data(_card(_games[size_t(id - 1)])) : data(QJsonObject());
        return true;
    }
    return false;
}

} // namespace Peers
