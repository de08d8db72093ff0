#pragma once

#include <array>

namespace Core::Video {

enum PresetKind : int { Default = 0, Bright = 1, Custom = 2 };

struct PictureValues
{
    float brightness;
    float contrast;
    float saturation;
};

// Indexed by PresetKind. The custom entry is only the neutral starting picture.
constexpr std::array<PictureValues, 3> cBrightnessPresets = {{
    {0.03f, 1.26f, 1.06f},
    {0.06f, 1.1f, 1.2f},
    {0.0f, 1.0f, 1.0f},
}};

} // namespace Core::Video
