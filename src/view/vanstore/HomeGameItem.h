/*
 * Holds the values of one game card as plain public fields, filled from a JSON record or left at
 * their defaults, with two lookups over its lists of ids.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <QVector>

namespace Core::View::Vanstore {

// One game card of the home page list.
class HomeGameItem
{
public:
    HomeGameItem() = default;
    explicit HomeGameItem(const nlohmann::json& record);

    bool hasPlatform(int platformId) const { return platform.contains(platformId); }
    bool hasGenre(int genreId) const { return genre.contains(genreId); }

    QString icon;
    QString monetization;
    QString name;
    QString publisher;
    QString descriptionUrl;
    QVector<int> platform;
    QVector<int> genre;
    // Also 0 when the record carries no integer id.
    int id = 0;
    bool installed = false;
    bool maintenance = false;
    bool underEula = false;
    bool launchLimit = false;
    bool unavailable = false;
    QString storePromo;
};

} // namespace Core::View::Vanstore
