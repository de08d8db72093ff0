/*
 * Attaches a virtual controller to SDL, opens it and lets a test set its buttons, axes and hat.
 * When SDL or the device fails, the constructor leaves the pad without a handle, so ok() is to be
 * checked before the inputs are used. Rumble travels the other way: SDL calls back with the
 * object's address, and the call is recorded in members a test can poll.
 */
#include "VirtualPad.h"

#include <pthread.h>

namespace {

// Once per process: SDL's joystick subsystems for the test's own calls.
bool sdlReady()
{
    static const bool ready = [] {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        return SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
    }();
    return ready;
}

} // namespace

VirtualPad::VirtualPad(bool hats)
{
    if (!sdlReady())
        return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // Buttons count from 0, so a count of DPAD_UP (11) leaves 0 to 10 and drops the d-pad, which
    // the single hat replaces.
    desc.nbuttons = hats ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_MAX;
    desc.nhats = hats ? 1 : 0;
    desc.name = hats ? "Vtrl Hat Pad" : "Vtrl Pad";
    desc.userdata = this;
    desc.Rumble = &VirtualPad::_rumble;
    _index = SDL_JoystickAttachVirtualEx(&desc);
    if (_index < 0)
        return;
    _joystick = SDL_JoystickOpen(_index);
    if (_joystick)
        _instance = SDL_JoystickInstanceID(_joystick);
}

VirtualPad::~VirtualPad()
{
    unplug();
}

std::string VirtualPad::padName() const
{
    const char* name = SDL_JoystickName(_joystick);
    return std::string(name ? name : "") + " " + std::to_string(_instance);
}

void VirtualPad::button(int button, bool down)
{
    // SDL applies the new state at its next joystick update, not at once; axis() and hat() behave
    // alike.
    SDL_JoystickSetVirtualButton(_joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::axis(int axis, short value)
{
    SDL_JoystickSetVirtualAxis(_joystick, axis, value);
}

void VirtualPad::hat(unsigned char value)
{
    SDL_JoystickSetVirtualHat(_joystick, 0, value);
}

void VirtualPad::unplug()
{
    if (!_joystick)
        return;
    SDL_JoystickClose(_joystick);
    // The null handle makes a second call return early; _instance stays, since the search below
    // needs it.
    _joystick = nullptr;
    // The device index may have moved since: the instance finds it.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == _instance) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
}

std::string VirtualPad::rumbleThread() const
{
    return _threadKnown ? std::string(_thread) : std::string();
}

int VirtualPad::_rumble(void* self, Uint16 low, Uint16 high)
{
    auto* pad = static_cast<VirtualPad*>(self);
    pthread_getname_np(pthread_self(), pad->_thread, sizeof(pad->_thread));
    pad->_threadKnown = true;
    pad->rumbleLow = low;
    pad->rumbleHigh = high;
    // Counted last, so whoever sees the new count also finds this rumble's strengths and thread
    // name.
    ++pad->rumbles;
    return 0;
}
