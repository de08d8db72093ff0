#pragma once

#include <array>
#include <cstdint>

namespace Core::Events::Bindings {

// One SDL button or axis as the host knows it.
struct Binding
{
    enum Kind : std::uint8_t {
        Nothing = 0,
        Button = 1,
        Axis = 2,
        Direction = 3,
    };
    std::uint8_t kind;
    std::uint8_t code;
};

constexpr int cButtonRows = 16;
constexpr int cAxisRows = 8;

// Rows 0..15 by SDL controller button, 16..23 by SDL controller axis. Guide and the right
// shoulder share the host's button 5.
constexpr std::array<Binding, cButtonRows + cAxisRows> CB_Win_Default = {{
    {Binding::Button, 0},    {Binding::Button, 1},    {Binding::Button, 2},    {Binding::Button, 3},
    {Binding::Button, 6},    {Binding::Button, 5},    {Binding::Button, 7},    {Binding::Button, 8},
    {Binding::Button, 9},    {Binding::Button, 4},    {Binding::Button, 5},    {Binding::Direction, 1},
    {Binding::Direction, 4}, {Binding::Direction, 8}, {Binding::Direction, 2}, {Binding::Nothing, 0},
    {Binding::Axis, 0},      {Binding::Axis, 1},      {Binding::Axis, 3},      {Binding::Axis, 4},
    {Binding::Axis, 2},      {Binding::Axis, 5},      {Binding::Nothing, 0},   {Binding::Nothing, 0},
}};

} // namespace Core::Events::Bindings
