#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>

#include <mutex>
#include <vector>

namespace Peers {

// The service's game store as the REST peer serves it: a generated catalogue of games
// with platforms, genres, collections, a carousel, the user's library, paged and filtered
// lists and the name search, and pictures made at build time. Platform and genre ids above
// 255 are among them. Every method may be called from any thread.
class StoreCatalogue
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        int delayMs = 0;
    };

    explicit StoreCatalogue(int games = 300, int perPage = 40);

    // The address the pictures are served under, e.g. "https://localhost:4443".
    void setImageHost(const QString& origin);
    // Answers a store route of the API (method, route without "/api/<version>" and query,
    // the raw query) or a picture under "/img/"; false when it is neither.
    bool answer(const QByteArray& method, const QByteArray& route, const QByteArray& query, Answer& out);
    // Searches for exactly this name are answered this much later.
    void delaySearch(const QString& name, int ms);
    // Game-list pages are answered this much later.
    void delayLists(int ms);

    int size() const { return int(_games.size()); }
    int perPage() const { return _perPage; }
    QJsonObject game(int id) const;
    bool inLibrary(int id) const;
    // Names of the games whose name holds text, ignoring case, in id order.
    QStringList namesMatching(const QString& text) const;
    // The ids a list request with these filters gives, in its order (all pages).
    std::vector<int> list(int collection, int platform, int genre, bool freeOnly, bool controllerOnly,
                          const QString& orderBy, bool library) const;

    // The file of the picture served as this game's icon.
    static QString iconFile(int id);

    static const int cWidePlatform = 300;
    static const int cWideGenre = 270;

private:
    QJsonObject _card(const QJsonObject& game) const;
    QJsonObject _details(int id) const;
    QByteArray _page(const std::vector<int>& ids, int page) const;

    const int _perPage;
    std::vector<QJsonObject> _games;
    mutable std::mutex _lock;
    QSet<int> _library;
    QMap<QString, int> _searchDelays;
    int _listDelay = 0;
    QString _imageHost = QStringLiteral("https://localhost");
};

} // namespace Peers
