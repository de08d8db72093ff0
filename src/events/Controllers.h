#pragma once

#include "events/ControllerWake.h"
#include "events/EventHandler.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

struct _SDL_Joystick;
struct _SDL_GameController;
struct _SDL_Haptic;
union SDL_Event;

namespace Core::Events {

class ControllerSender;
class IControllerReceiver;
class IInputController;

// Game controllers read with SDL on a thread of their own ("vtrl-sdl"). While a stream
// runs their input goes to the host under the ids it gives each pad; otherwise raw events
// go to the interface's receiver. Holding Start and Back opens or closes the in-stream
// menu. The GUI thread calls every public operation; the websocket's thread brings the
// host's ids and rumble.
class Controllers : public QObject, public EventHandler
{
    Q_OBJECT
public:
    enum OperateMode : int {
        Server = 0,
        Navigation = 1,
    };

    // Waits of the protocol; tests shorten them.
    struct Timings
    {
        std::chrono::milliseconds idle{2};
        std::uint32_t chordMs = 60;
        int menuPasses = 500;
        std::chrono::milliseconds reRegister{999};
        // With no pad and nothing scheduled the thread sleeps until an event, a rumble, a stop
        // or a device change, or this long at most: SDL finds pads that no device node shows
        // only while it is pumped (every 3 s where it has no notice of devices). After a device
        // change it paces its passes for the settle time, while the system readies the device.
        std::chrono::milliseconds padless{3000};
        std::chrono::milliseconds deviceSettle{2000};
    };

    struct Pad
    {
        std::string name;
        std::uint32_t instance = 0;
        std::uint32_t hostId = 0;
    };

    Controllers();
    // Joins a thread still running; closes no device (stop does).
    ~Controllers() override;

    void init() override;
    void setController(IInputController* controller) { _controller = controller; }
    void setTimings(const Timings& timings) { _timings = timings; }

    void start();
    // Ends the thread first, then closes the devices; the registry keeps its entries.
    void stop();
    void pause() { _paused.exchange(true); }
    void resume() { _paused.exchange(false); }
    bool paused() const { return _paused; }
    bool running() const { return _running; }
    // Registers again every pad the host has no id for.
    void sendConnected();
    // Any thread: the ids belong to the host that gave them; the next host is told of every pad.
    void forgetHostIds();
    void setReceiver(IControllerReceiver* receiver) { _receiver = receiver; }
    void setOperateMode(OperateMode mode) { _mode = mode; }
    OperateMode operateMode() const { return _mode; }

    std::vector<Pad> pads() const;

private:
    struct PendingEvent
    {
        std::int32_t pad;
        std::uint8_t button;
        std::uint32_t due;
        bool down;
    };
    struct Rumble
    {
        unsigned hostId;
        unsigned short low;
        unsigned short high;
    };
    using PadEntry = std::tuple<std::string, std::uint32_t, std::uint32_t, _SDL_Joystick*>;

    void _run();
    // SDL calls it on the thread that queues an event: the idle wait ends at once.
    static int _onQueued(void* self, SDL_Event* event);
    void _wake();
    void _idle();
    bool _nothingToWatch() const;
    void _process();
    bool _handle(const SDL_Event& event);
    bool _passesGate(std::uint32_t type) const;
    bool _uiHandling(const SDL_Event& event);
    void _chord(std::int32_t pad, std::uint8_t button, bool down);
    void _endOfPass();
    void _onAdded(unsigned int index);
    void _onDeleted(int instance);
    void _onAxis(int instance, unsigned char axis, short value);
    void _onHat(int instance, unsigned char value);
    void _onButton(int instance, unsigned char button, unsigned char state);
    void _onIdReceived(const std::string& name, unsigned id);
    void _queueRumble(unsigned id, unsigned short low, unsigned short high);
    void _sendRumble(unsigned id, unsigned short low, unsigned short high);
    void _reRequest(const std::string& name);
    void _sendEventToReceiver(int type, int code, int value);
    void _markControllerUsed();
    void _toggleMenu();
    void _closeDevices();
    // Under the registry lock.
    PadEntry* _pad(std::uint32_t instance);
    std::uint8_t _backButton(std::uint32_t instance) const;
    bool _hasHats(std::uint32_t instance);
    void _padRemove(std::uint32_t instance);
    // Under the registry lock: the pad's force feedback, when it has the two motors.
    void _openHaptic(_SDL_Joystick* joystick, int device);
    void _watchInterface();

    IInputController* _controller = nullptr;
    mutable std::mutex _lock;
    std::vector<PadEntry> _pads;
    std::map<std::uint32_t, _SDL_GameController*> _gameControllers;
    std::map<std::uint32_t, std::uint8_t> _backButtons;
    std::map<std::uint32_t, std::uint8_t> _dpadMasks;
    std::map<_SDL_Joystick*, _SDL_Haptic*> _haptics;
    std::map<_SDL_Haptic*, int> _hapticEffects;
    std::chrono::steady_clock::time_point _lastRegistration;
    std::vector<Rumble> _rumbles;

    std::thread _thread;
    ControllerWake _wakeUp;
    std::atomic<bool> _eventComing{false};
    std::unique_ptr<ControllerSender> _sender;
    std::atomic<IControllerReceiver*> _receiver{nullptr};
    std::atomic<OperateMode> _mode{Server};
    std::atomic<bool> _running{false};
    std::atomic<bool> _paused{false};
    Timings _timings;

    // Kept by the GUI thread, read on the SDL thread.
    std::atomic<bool> _hasFocusWindow{false};
    std::atomic<bool> _windowActive{false};
    std::atomic<bool> _spinnerShown{false};
    std::atomic<bool> _customDialog{false};
    std::atomic<bool> _controllerUsed{false};

    // The SDL thread's own.
    std::chrono::steady_clock::time_point _devicesChanged;
    std::vector<std::uint8_t> _deadZone;
    std::vector<PendingEvent> _pendingSends;
    std::vector<PendingEvent> _skippingSends;
    bool _startPressed = false;
    bool _backPressed = false;
    bool _lbPressed = false;
    bool _rbPressed = false;
    int _menuCounter = 0;
    int _maximizeCounter = 0;
};

} // namespace Core::Events
