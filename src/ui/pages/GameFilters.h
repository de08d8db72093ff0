#pragma once

namespace Global {
class Settings;
}

namespace VtrlUI::Pages {

// The filters of one list of the home page, as saved under the list's collection id.
struct GameFilters
{
    int sorting = 0;
    int genre = -1;
    int platform = -1;
    bool free = false;
    bool controller = false;

    // The packed form: sorting in bits 0 to 7, the genre and platform in bits 8 to 15 and 16
    // to 23 (255 for any), free in bit 24 and controller in bit 25. An id that a byte cannot
    // hold is packed as any: older readers show every game instead of a wrong id's.
    int packed() const;
    static GameFilters fromPacked(int packed);

    // The saved filters of a list (-1 packed: none saved); the full ids saved beside the
    // packed form win over its bytes. On "My Games" the sort "new" is not offered.
    static GameFilters load(const Global::Settings& settings, int collection);
    void save(Global::Settings& settings, int collection) const;

    bool operator==(const GameFilters& other) const;
};

} // namespace VtrlUI::Pages
