/*
 * Converts a list's filters to and from one packed integer and keeps them in the settings under
 * the collection id. Saving also writes the full platform and genre ids, so that loading can
 * restore ids too large for a byte.
 */
#include "ui/pages/GameFilters.h"

#include "base/Settings.h"

namespace VtrlUI::Pages {

namespace {

constexpr int cAny = 255;

int idByte(int id)
{
    // 255 itself stands for any, so 254 is the largest id kept; -1 and 300 both become 255.
    return id >= 0 && id < cAny ? id : cAny;
}

int idOf(int byte)
{
    return byte == cAny ? -1 : byte;
}

} // namespace

int GameFilters::packed() const
{
    // Sorting 2, genre 5, any platform and free, for example, give 2 + 1280 + 16711680 + 16777216
    // = 33490178.
    return (sorting & 0xFF) | idByte(genre) << 8 | idByte(platform) << 16 | (free ? 1 : 0) << 24 |
           (controller ? 1 : 0) << 25;
}

GameFilters GameFilters::fromPacked(int packed)
{
    GameFilters filters;
    filters.sorting = packed & 0xFF;
    filters.genre = idOf((packed >> 8) & 0xFF);
    filters.platform = idOf((packed >> 16) & 0xFF);
    filters.free = (packed >> 24) & 1;
    filters.controller = (packed >> 25) & 1;
    return filters;
}

GameFilters GameFilters::load(const Global::Settings& settings, int collection)
{
    const int packed = settings.filterSettings(collection);
    // No packed value equals -1, since packed() sets no bit above 25.
    if (packed == -1)
        return {};
    GameFilters filters = fromPacked(packed);
    if (const auto ids = settings.filterIds(collection)) {
        filters.platform = ids->first;
        filters.genre = ids->second;
    }
    if (collection == -1 && filters.sorting == 1)
        filters.sorting = 0;
    return filters;
}

void GameFilters::save(Global::Settings& settings, int collection) const
{
    settings.saveFilterIds(collection, platform, genre);
    settings.saveFilterSettings(collection, packed());
}

bool GameFilters::operator==(const GameFilters& other) const
{
    return sorting == other.sorting && genre == other.genre && platform == other.platform && free == other.free &&
           controller == other.controller;
}

} // namespace VtrlUI::Pages
