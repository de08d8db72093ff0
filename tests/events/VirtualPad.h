#pragma once

#include <SDL.h>

#include <atomic>
#include <string>

// A game controller of SDL's virtual driver, as a player would work it. Its rumble motors
// record what they were last told and on which thread.
class VirtualPad
{
public:
    // hats: a pad whose d-pad is a hat instead of four buttons.
    explicit VirtualPad(bool hats = false);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool ok() const { return _joystick != nullptr; }
    int instance() const { return _instance; }
    // The name the client registers it under.
    std::string padName() const;

    void button(int button, bool down);
    void axis(int axis, short value);
    void hat(unsigned char value);
    // Unplugs it; the destructor does nothing more.
    void unplug();

    std::atomic<unsigned> rumbleLow{0};
    std::atomic<unsigned> rumbleHigh{0};
    std::atomic<int> rumbles{0};
    // The OS name of the thread the last rumble came from.
    std::string rumbleThread() const;

private:
    static int _rumble(void* self, Uint16 low, Uint16 high);

    int _index = -1;
    int _instance = -1;
    SDL_Joystick* _joystick = nullptr;
    mutable std::atomic<bool> _threadKnown{false};
    char _thread[16] = {};
};
