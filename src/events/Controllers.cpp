/*
 * Runs a thread that polls SDL for pads and passes their input to the local interface in
 * Navigation mode, or else to the host through the sender. init() has to come before start(),
 * because the handlers use the sender without a test. A pass plays queued rumbles, drains SDL's
 * queue through the gate and the handlers, sends what has come due and sleeps until something
 * wakes it. The pad registry is shared with other threads under one mutex. A pad counts as
 * registered with the host once its id is not 0.
 */
#include "events/Controllers.h"

#include "base/CrossThread.h"
#include "base/ThreadName.h"
#include "base/ThreadPriority.h"
#include "events/ControllerSender.h"
#include "events/GamepadGesturePolicy.h"
#include "events/IInputController.h"
#include "net/Client.h"
#include "view/IControllerReceiver.h"
#include "view/UIModel.h"
#include "view/UserView.h"

#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

#include <SDL.h>

#include <algorithm>

Q_LOGGING_CATEGORY(controllers, "vtrl.events.controllers")

namespace Core::Events {

namespace {

constexpr std::uint8_t cStart = SDL_CONTROLLER_BUTTON_START;
constexpr std::uint8_t cDefaultBack = SDL_CONTROLLER_BUTTON_BACK;
constexpr std::uint8_t cGuide = SDL_CONTROLLER_BUTTON_GUIDE;
// A trigger at 499 counts as released, at 500 as pressed.
constexpr int cTriggerPressed = 500;
// The comparison is strict: 4999 still counts as rest, 5000 is the first value that moves the
// stick.
constexpr int cStickDeadZone = 4999;
// How long the controller thread sleeps at a time while an announced event is being queued.
constexpr std::chrono::microseconds cQueueingStep{20};

// Relies on SDL numbering the four directions in a row: up, down, left, right.
bool isDpadButton(unsigned button)
{
    return button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

// Call it only after isDpadButton() has said yes, since the table has four entries and no bounds
// check. Left is the third direction, so it reads entry 2 and gives 8.
std::uint8_t dpadBit(unsigned button)
{
    // Up, down, left, right as the host's direction bits.
    static constexpr std::uint8_t btnToMask[] = {1, 4, 8, 2};
    return btnToMask[button - SDL_CONTROLLER_BUTTON_DPAD_UP];
}

} // namespace

Controllers::Controllers() = default;

// A std::thread destroyed while joinable ends the process, and the loop uses this object's
// members, so the thread is stopped and joined first. The wake cuts short a pause that may be
// long.
Controllers::~Controllers()
{
    _running = false;
    _wake();
    if (_thread.joinable())
        _thread.join();
}

void Controllers::init()
{
    if (_client) {
        // Direct connections run the slots on whichever thread emits the signal. That is why both
        // take the lock, and why the rumble one only queues its request.
        connect(_client, &Core::Net::Websocket::Client::gamepadIdReceived, this, &Controllers::_onIdReceived,
                Qt::DirectConnection);
        connect(_client, &Core::Net::Websocket::Client::gamepadRumble, this, &Controllers::_queueRumble,
                Qt::DirectConnection);
    }
    _sender = std::make_unique<ControllerSender>(_client, _streamer);
    _watchInterface();
}

// What the SDL thread's gate reads, mirrored into atomics by the GUI thread.
void Controllers::_watchInterface()
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The present value is read first, as the signal reports changes only. A null window means
        // that no window of this application has the focus.
        _hasFocusWindow = QGuiApplication::focusWindow() != nullptr;
        connect(app, &QGuiApplication::focusWindowChanged, this,
                [this](QWindow* window) { _hasFocusWindow = window != nullptr; });
    }
    if (_window) {
        _windowActive = _window->isActive();
        connect(_window, &QWindow::activeChanged, this, [this] { _windowActive = _window->isActive(); });
    }
    if (!_model)
        return;
    _customDialog = _model->customDialogVisible();
    _controllerUsed = _model->controllerUsed();
    connect(_model, &VtrlUI::UIModel::customDialogVisibleChanged, this, [this](bool on) { _customDialog = on; });
    connect(_model, &VtrlUI::UIModel::controllerUsedChanged, this, [this](bool on) { _controllerUsed = on; });
    Core::View::UserView* view = _model->userView();
    // The view reports a count, the gate needs a yes or no: any number above 0 means that a
    // spinner shows.
    _spinnerShown = view->pageSpinnerVisible() > 0;
    connect(view, &Core::View::UserView::pageSpinnerVisibleChanged, this,
            [this](int count) { _spinnerShown = count > 0; });
}

void Controllers::start()
{
    // The exchange makes a second start harmless: the caller that finds the flag already set
    // leaves the running thread alone.
    if (_running.exchange(true))
        return;
    // A thread that ended by itself, after SDL failed to start, is still joinable, and assigning
    // over a joinable std::thread ends the process.
    if (_thread.joinable())
        _thread.join();
    qCInfo(controllers) << "Starting SDL Events...";
    _thread = std::thread([this] { _run(); });
    // A pad's input is as urgent as the stream's: the thread never spins, it waits 2 ms at most.
    setHighPriority(&_thread);
}

// Must not be called on the controller thread, which would then join itself. The order is flag,
// wake, join: the woken thread has to find the flag already cleared.
void Controllers::stop()
{
    if (!_running)
        return;
    qCInfo(controllers) << "Stopping SDL Events...";
    _running = false;
    _wake();
    if (_thread.joinable())
        _thread.join();
    // The thread is gone: no pass can meet a closed handle.
    _closeDevices();
}

// Closes the handles but keeps the pads listed with their names and host ids. The null joystick
// left in an entry is how _onAdded() recognises a pad that only needs opening again.
void Controllers::_closeDevices()
{
    std::lock_guard<std::mutex> guard(_lock);
    // Effects belong to their haptic device and the haptic devices to their joysticks, so they are
    // released in that order.
    for (auto& [haptic, effect] : _hapticEffects)
        SDL_HapticDestroyEffect(haptic, effect);
    _hapticEffects.clear();
    for (auto& [joystick, haptic] : _haptics)
        SDL_HapticClose(haptic);
    _haptics.clear();
    for (PadEntry& pad : _pads) {
        const std::uint32_t instance = std::get<1>(pad);
        const auto found = _gameControllers.find(instance);
        // Closing a game controller also closes the joystick it opened. The joystick is closed
        // directly only when no controller owns it, otherwise it would be closed twice.
        if (found != _gameControllers.end()) {
            qCDebug(controllers) << "Closing controller:" << instance;
            SDL_GameControllerClose(found->second);
            _gameControllers.erase(found);
        } else if (std::get<3>(pad)) {
            qCDebug(controllers) << "Closing joystick:" << instance;
            SDL_JoystickClose(std::get<3>(pad));
        }
        std::get<3>(pad) = nullptr;
    }
}

// Returns copies, so the caller may use them without the lock while pads come and go.
std::vector<Controllers::Pad> Controllers::pads() const
{
    std::lock_guard<std::mutex> guard(_lock);
    std::vector<Pad> result;
    for (const PadEntry& pad : _pads)
        result.push_back({std::get<0>(pad), std::get<1>(pad), std::get<2>(pad)});
    return result;
}

// Announces the pads that have no host id yet; those with one are skipped. Setting the
// registration time keeps _reRequest() from repeating the announcement at the next input.
void Controllers::sendConnected()
{
    std::lock_guard<std::mutex> guard(_lock);
    for (const PadEntry& pad : _pads) {
        if (std::get<2>(pad) != 0)
            continue;
        if (_client)
            _client->sendPadConnected(std::get<0>(pad));
        _lastRegistration = std::chrono::steady_clock::now();
    }
}

// With an id of 0 the next input of a pad fails in the sender, and _reRequest() then announces the
// pad again. sendConnected() does so without waiting for input.
void Controllers::forgetHostIds()
{
    std::lock_guard<std::mutex> guard(_lock);
    for (PadEntry& pad : _pads)
        std::get<2>(pad) = 0;
}

void Controllers::_run()
{
    setCurrentThreadName("vtrl-sdl");
    // The hints come before SDL_InitSubSystem() so that they hold when the joystick drivers start.
    // This one lets input through while no SDL window has the focus: the windows here are Qt's,
    // and _passesGate() does the focus test.
    SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    SDL_SetHint("SDL_JOYSTICK_HIDAPI", "1");
    // Face buttons are reported by their position and not by the letter printed on them, so the
    // binding table fits pads with other labels.
    SDL_SetHint("SDL_GAMECONTROLLER_USE_BUTTON_LABELS", "0");
    // SIGTERM and SIGINT are the application's to turn into its quit: SDL would turn them
    // into an event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QFile db(QStringLiteral(":/gamectrldb.txt"));
    // Mappings are added before the first pad is opened, because SDL_IsGameController() decides by
    // those known at that moment. A failure here is logged and the thread goes on with the
    // mappings SDL already has.
    if (db.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = db.readAll();
        if (SDL_RWops* stream = SDL_RWFromConstMem(bytes.constData(), bytes.size())) {
            // The 1 tells SDL to free the stream. The stream reads straight from bytes, which
            // therefore has to live until this call returns.
            const int added = SDL_GameControllerAddMappingsFromRW(stream, 1);
            if (added == -1)
                qCWarning(controllers) << "Failed to add mappings:" << SDL_GetError();
            else
                qCInfo(controllers) << "  Added" << added << "controller mappings";
        } else {
            qCWarning(controllers) << "Failed to memory map controllers db:" << SDL_GetError();
        }
    } else {
        qCWarning(controllers) << "Failed to open controllers db" << db.errorString();
    }
    qCInfo(controllers) << "Init SDL Controllers...";
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
        qCCritical(controllers) << "Failed to init SDL subsystem:" << SDL_GetError();
        // Clearing the flag lets a later start() try again; it joins this finished thread first.
        _running = false;
        return;
    }
    CrossThread::post(this, [] { installGamepadGesturePolicy(); });
    const int count = SDL_NumJoysticks();
    if (count < 0) {
        qCWarning(controllers) << "Failed to enumerate connected joysticks:" << SDL_GetError();
    } else if (count > 0) {
        qCInfo(controllers) << "Registering already connected joysticks:" << count;
        // SDL also queues an added event for each device it finds while starting. _onAdded() then
        // meets a known instance and gives the second open back.
        for (int i = 0; i < count; ++i)
            _onAdded(static_cast<unsigned>(i));
    }
    SDL_AddEventWatch(&Controllers::_onQueued, this);
    while (_running)
        _process();
    // SDL keeps the raw pointer to this object, so the watch has to go before the thread ends and
    // the object may be destroyed.
    SDL_DelEventWatch(&Controllers::_onQueued, this);
}

// SDL calls this on the thread that queues the event, so it only sets a flag and signals. The
// result of an event watch is ignored.
int Controllers::_onQueued(void* self, SDL_Event* event)
{
    // Every poll queues a sentinel of its own: that one is no news.
    if (event->type == SDL_POLLSENTINEL)
        return 0;
    auto* controllers = static_cast<Controllers*>(self);
    // Set before the signal, because the woken thread looks at the flag right after its wait.
    controllers->_eventComing = true;
    controllers->_wake();
    return 0;
}

void Controllers::_wake()
{
    _wakeUp.signal();
}

// The pass's pause, cut short by a queued event, a rumble, a stop or a device change. With no
// pad and nothing scheduled nothing can happen before one of those.
void Controllers::_idle()
{
    // For a while after a device change the short pause is used even with no pad, so SDL is polled
    // often enough to pick up a pad that is just appearing.
    const bool settling = std::chrono::steady_clock::now() - _devicesChanged < _timings.deviceSettle;
    // The long pause needs a working signal. Without one nothing could cut it short, and a rumble
    // or a stop would wait it out.
    const auto pause = !settling && _wakeUp.ok() && _nothingToWatch() ? _timings.padless : _timings.idle;
    if (_wakeUp.wait(pause) == ControllerWake::Woken::Devices)
        _devicesChanged = std::chrono::steady_clock::now();
    // SDL tells its watchers on the pusher's thread before the event is in the queue, and this
    // real-time thread, woken, may have taken the pusher's core: spinning would keep the
    // pusher from ever queueing it, and the pass would find nothing and pause in full. The
    // thread sleeps in short steps instead, so the pusher finishes, until the event is there.
    if (_eventComing.exchange(false)) {
        // The wait has a limit, since an announced event may never be seen in the queue. The pass
        // then goes on as usual.
        const auto until = std::chrono::steady_clock::now() + _timings.idle;
        while (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(cQueueingStep);
    }
}

// A held back Start or Back has a due time and needs regular passes, so it rules out the long
// pause. That list belongs to the controller thread and is read without the lock.
bool Controllers::_nothingToWatch() const
{
    if (!_pendingSends.empty())
        return false;
    std::lock_guard<std::mutex> guard(_lock);
    return _pads.empty() && _rumbles.empty();
}

void Controllers::_process()
{
    // The requests are swapped out under the lock and played after it is released, because
    // _sendRumble() takes the same mutex, which is not recursive.
    std::vector<Rumble> rumbles;
    {
        std::lock_guard<std::mutex> guard(_lock);
        rumbles.swap(_rumbles);
    }
    for (const Rumble& r : rumbles)
        _sendRumble(r.hostId, r.low, r.high);

    SDL_Event event;
    // The flag is tested for each event, so a stop does not have to wait until a full queue is
    // drained.
    while (_running && SDL_PollEvent(&event)) {
        // This return skips both the scheduled sends and the pause; the loop in _run() starts the
        // next pass at once.
        if (!_handle(event))
            return;
    }
    _endOfPass();
    _idle();
}

// Decides by type alone whether an event is handled at all. Releases and device changes pass at
// all times: a button held while the focus goes would otherwise stay pressed on the host.
bool Controllers::_passesGate(std::uint32_t type) const
{
    switch (type) {
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        return true;
    default:
        // Without a focus window the rest is dropped. With one, a page spinner blocks input unless
        // a custom dialog is visible, which still has to be answered.
        return _hasFocusWindow && (!_spinnerShown || _customDialog);
    }
}

// False ends the pass.
bool Controllers::_handle(const SDL_Event& event)
{
    // A dropped event costs no wait: the queue is drained at once.
    if (!_passesGate(event.type))
        return true;
    // In Navigation mode the interface takes the input, and only what _uiHandling() lets through,
    // the joystick device events, reaches the switch below.
    if (_mode == Navigation && !_uiHandling(event))
        return true;
    const bool device = event.type == SDL_JOYDEVICEADDED || event.type == SDL_JOYDEVICEREMOVED ||
                        event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED;
    // Plugging and unplugging are seen while paused, so the registry stays true.
    if (_paused && !device)
        return true;
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_JOYHATMOTION:
        _onHat(event.jhat.which, event.jhat.value);
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_CONTROLLERDEVICEADDED:
        // The joystick and controller device events share one layout, so cdevice serves both. For
        // an added device the number is an index into SDL's present list, for a removed one it is
        // the instance id.
        _onAdded(static_cast<unsigned>(event.cdevice.which));
        break;
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEREMOVED:
        _onDeleted(event.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        _onAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        // The lambda ends the lock before _chord() is called, which takes it again.
        const std::uint8_t back = [&] {
            std::lock_guard<std::mutex> guard(_lock);
            return _backButton(static_cast<std::uint32_t>(event.cbutton.which));
        }();
        const bool down = event.cbutton.state == SDL_PRESSED;
        if (event.cbutton.button == cStart) {
            // Two things follow from Start and Back: the flag feeds the hold counter in
            // _endOfPass(), while _chord() decides what the host gets to see.
            _startPressed = down;
            _chord(event.cbutton.which, cStart, down);
        } else if (event.cbutton.button == back) {
            _backPressed = down;
            _chord(event.cbutton.which, back, down);
        } else {
            _onButton(event.cbutton.which, event.cbutton.button, event.cbutton.state);
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// True when the event goes on to the host handling (devices only).
bool Controllers::_uiHandling(const SDL_Event& event)
{
    // SDL reports a game controller as a joystick too, so the joystick event is enough to keep the
    // registry true. Its controller twin ends in the default branch below.
    if (event.type == SDL_JOYDEVICEADDED || event.type == SDL_JOYDEVICEREMOVED)
        return true;
    // Device events were let through before this test; anything else is dropped while the window
    // is not active.
    if (!_windowActive)
        return false;
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto instance = static_cast<std::uint32_t>(event.cbutton.which);
        std::uint8_t back = cDefaultBack;
        {
            std::lock_guard<std::mutex> guard(_lock);
            // The hat carries the direction.
            if (isDpadButton(event.cbutton.button) && _hasHats(instance))
                return false;
            back = _backButton(instance);
        }
        // The flags are set before the test of _controllerUsed, so even a press that is swallowed
        // there counts for the Start and Back hold.
        const bool down = event.cbutton.state == SDL_PRESSED;
        if (event.cbutton.button == cStart)
            _startPressed = down;
        if (event.cbutton.button == back)
            _backPressed = down;
        // The first input only switches the interface to controller use. It is swallowed, so that
        // it does not also trigger whatever is selected.
        if (!_controllerUsed) {
            _markControllerUsed();
            return false;
        }
        _sendEventToReceiver(static_cast<int>(event.type), event.cbutton.button, down ? 1 : 0);
        return false;
    }
    case SDL_JOYHATMOTION:
        if (!_controllerUsed) {
            _markControllerUsed();
            return false;
        }
        _sendEventToReceiver(SDL_JOYHATMOTION, event.jhat.hat, event.jhat.value);
        return false;
    case SDL_CONTROLLERAXISMOTION:
        // Trigger events update the flags, then an axis of either kind is passed on only while a
        // trigger is down. With the left one at 600 a stick movement goes through; once it falls
        // to 0, and the right one is up too, neither does.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
            _lbPressed = event.caxis.value >= cTriggerPressed;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            _rbPressed = event.caxis.value >= cTriggerPressed;
        if (!_lbPressed && !_rbPressed)
            return false;
        _sendEventToReceiver(SDL_CONTROLLERAXISMOTION, event.caxis.axis, event.caxis.value);
        if (!_controllerUsed)
            _markControllerUsed();
        return false;
    default:
        return false;
    }
}

// The atomic is set here at once, since the model changes only when the posted call runs. Without
// that, input arriving in between would be swallowed as another first one.
void Controllers::_markControllerUsed()
{
    _controllerUsed = true;
    VtrlUI::UIModel* model = _model;
    if (model)
        CrossThread::post(model, [model] { model->setControllerUsed(true); });
}

void Controllers::_sendEventToReceiver(int type, int code, int value)
{
    // The pointer is loaded once, so the one tested is the one called even if another thread
    // changes it. The receiver is called on the controller thread.
    if (IControllerReceiver* receiver = _receiver.load())
        receiver->receive(type, code, value);
}

// Start and Back pressed together reach the host as neither: each is held back a while.
void Controllers::_chord(std::int32_t pad, std::uint8_t button, bool down)
{
    const std::uint8_t back = [&] {
        std::lock_guard<std::mutex> guard(_lock);
        return _backButton(static_cast<std::uint32_t>(pad));
    }();
    const bool start = button == cStart;
    const std::uint8_t other = start ? back : cStart;
    const std::uint32_t now = SDL_GetTicks();
    // A press is not sent but queued with a due time. If Start goes down at 1000 ms, it is due at
    // 1000 plus chordMs; when Back follows before it is sent, neither press goes out.
    if (down) {
        qCDebug(controllers) << (start ? "\tStart pressed, looking for Back..."
                                       : "\tBack pressed, looking for Start...");
        const auto pending = std::find_if(_pendingSends.begin(), _pendingSends.end(),
                                          [&](const PendingEvent& e) { return e.pad == pad && e.button == other; });
        if (pending != _pendingSends.end()) {
            qCDebug(controllers) << (start ? "\t--> Found pending Back, removing it and skipping Start send"
                                           : "\t--> Found pending Start, removing it and skipping Back send");
            // The host saw neither press, so it must see neither release: both are noted here for
            // the branch below. Entries are matched by pad and button, and their time and
            // direction are not used.
            _skippingSends.push_back({pad, start ? back : cStart, 0, false});
            _skippingSends.push_back({pad, start ? cStart : back, 0, false});
            _pendingSends.erase(pending);
            return;
        }
        _pendingSends.push_back({pad, button, now + _timings.chordMs, true});
        return;
    }
    qCDebug(controllers) << (start ? "\tStart released" : "\tBack released");
    // The release of a swallowed press is swallowed as well, and its note is used up, so the next
    // release of that button is sent normally.
    const auto skipping = std::find_if(_skippingSends.begin(), _skippingSends.end(),
                                       [&](const PendingEvent& e) { return e.pad == pad && e.button == button; });
    if (skipping != _skippingSends.end()) {
        qCDebug(controllers) << (start ? "\t--> Found Start release in skippingSends"
                                       : "\t--> Found Back release in skippingSends");
        _skippingSends.erase(skipping);
        return;
    }
    qCDebug(controllers) << (start ? "\t--> Scheduling Start release" : "\t--> Scheduling Back release");
    // A release is delayed by the same time as its press. A short tap therefore reaches the host
    // in the right order and with about its real length.
    _pendingSends.push_back({pad, button, now + _timings.chordMs, false});
}

void Controllers::_endOfPass()
{
    if (_backPressed && _startPressed) {
        // The counter is compared before it is raised, so the menu toggles on the pass after
        // menuPasses full ones: with a value of 10, on the eleventh. These are passes, not
        // milliseconds, and letting go of either button starts the count again.
        if (_menuCounter++ == _timings.menuPasses) {
            // The flags are set again only by new presses, so holding both buttons longer does not
            // toggle the menu a second time.
            _backPressed = false;
            _startPressed = false;
            _toggleMenu();
            _pendingSends.clear();
            _skippingSends.clear();
        }
    } else {
        _menuCounter = 0;
    }
    if (_lbPressed && _rbPressed) {
        if (_maximizeCounter++ == _timings.menuPasses) {
            _lbPressed = false;
            _rbPressed = false;
        }
    } else {
        _maximizeCounter = 0;
    }
    const std::uint32_t now = SDL_GetTicks();
    // Walks in the order of queueing, so a press leaves before its release. _onButton() does not
    // touch this list, which keeps the iterator valid until the erase.
    for (auto it = _pendingSends.begin(); it != _pendingSends.end();) {
        if (it->due > now) {
            ++it;
            continue;
        }
        qCDebug(controllers) << "\tSending scheduled button event:" << it->button << (it->down ? "DOWN" : "UP");
        _onButton(it->pad, it->button, it->down ? 1 : 0);
        it = _pendingSends.erase(it);
    }
}

// The overlay's visibility is read when the posted call runs and not here, so the toggle starts
// from its state at that time.
void Controllers::_toggleMenu()
{
    IInputController* controller = _controller;
    if (controller)
        CrossThread::post(this,
                          [controller] { controller->showStreamingOverlay(!controller->streamingOverlayVisible()); });
}

// The caller holds the lock. The pointer goes into the vector and is good only until the lock is
// released or a pad is added or removed.
Controllers::PadEntry* Controllers::_pad(std::uint32_t instance)
{
    const auto found = std::find_if(_pads.begin(), _pads.end(),
                                    [instance](const PadEntry& pad) { return std::get<1>(pad) == instance; });
    return found == _pads.end() ? nullptr : &*found;
}

// The caller holds the lock. Only pads that differ have an entry; for the others the usual Back
// button is returned.
std::uint8_t Controllers::_backButton(std::uint32_t instance) const
{
    const auto found = _backButtons.find(instance);
    return found == _backButtons.end() ? cDefaultBack : found->second;
}

// The caller holds the lock. A pad whose joystick is closed has a null handle and counts as having
// no hat.
bool Controllers::_hasHats(std::uint32_t instance)
{
    const PadEntry* pad = _pad(instance);
    return pad && std::get<3>(*pad) && SDL_JoystickNumHats(std::get<3>(*pad)) > 0;
}

// The caller holds the lock, and pointers from _pad() are no longer valid afterwards. _onDeleted()
// therefore calls this last.
void Controllers::_padRemove(std::uint32_t instance)
{
    _pads.erase(std::remove_if(_pads.begin(), _pads.end(),
                               [instance](const PadEntry& pad) { return std::get<1>(pad) == instance; }),
                _pads.end());
}

void Controllers::_onAdded(unsigned int index)
{
    const auto device = static_cast<int>(index);
    SDL_GameController* gameController = nullptr;
    SDL_Joystick* joystick = nullptr;
    // A device with a mapping is opened as a game controller, which reports buttons and axes in
    // SDL's common layout. Others are opened as plain joysticks.
    if (SDL_IsGameController(device)) {
        gameController = SDL_GameControllerOpen(device);
        if (!gameController) {
            qCWarning(controllers) << "Error while opening controller. Error: " << SDL_GetError();
            return;
        }
        // This is the controller's own handle and not a second open, so from here on closing the
        // controller is enough.
        joystick = SDL_GameControllerGetJoystick(gameController);
        if (!joystick) {
            qCWarning(controllers) << "Error while GetJoystick. Error: " << SDL_GetError();
            SDL_GameControllerClose(gameController);
            return;
        }
    } else {
        joystick = SDL_JoystickOpen(device);
        if (!joystick) {
            qCWarning(controllers) << "Error while JoystickOpen. Error: " << SDL_GetError();
            return;
        }
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    if (id < 0) {
        qCWarning(controllers) << "\tError while getting Instance ID, value: " << id << ", error: " << SDL_GetError();
        return;
    }
    // The index may change when devices come and go, the instance id stays with the device while
    // it is connected. The registry therefore goes by instance.
    const auto instance = static_cast<std::uint32_t>(id);
    std::string padName;
    {
        std::lock_guard<std::mutex> guard(_lock);
        PadEntry* known = _pad(instance);
        if (known && !std::get<3>(*known)) {
            // Closed by a stop, opened again by the next start: the pad keeps its id.
            std::get<3>(*known) = joystick;
            if (gameController)
                _gameControllers[instance] = gameController;
            _openHaptic(joystick, device);
            return;
        }
        if (known) {
            qCDebug(controllers) << "Adding: Already have that instance ID:" << id << "jid:" << index
                                 << QString::fromStdString(std::get<0>(*known));
            // SDL counts opens: the extra one is given back.
            if (gameController)
                SDL_GameControllerClose(gameController);
            else
                SDL_JoystickClose(joystick);
            return;
        }
        std::string name;
        if (gameController) {
            const char* controllerName = SDL_GameControllerName(gameController);
            const char* joystickName = SDL_JoystickNameForIndex(device);
            name = controllerName ? controllerName : joystickName ? joystickName : "Unknown controller";
            qCInfo(controllers) << "Controller added:" << name.c_str() << index << id;
            char guid[64] = {};
            SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof(guid));
            char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUID(joystick));
            qCInfo(controllers) << "  GUID:    " << guid << "  Mapping:" << (mapping ? mapping : "none");
            const std::string text = mapping ? mapping : "";
            // Menu combos need a Back button. A mapping with a guide entry but no back entry makes
            // Guide stand in for it; with both, or with neither, the default stays. The comma and
            // colon keep the search to whole key names.
            if (text.find(",back:") != std::string::npos) {
                _backButtons.erase(instance);
            } else if (text.find(",guide:") != std::string::npos) {
                _backButtons[instance] = cGuide;
                qCInfo(controllers) << "  Using GUIDE as Back for menu combo";
            } else {
                _backButtons.erase(instance);
            }
            // SDL allocated the string for the caller; text holds its own copy.
            SDL_free(mapping);
            _gameControllers[instance] = gameController;
        } else {
            const char* joystickName = SDL_JoystickNameForIndex(device);
            name = joystickName ? joystickName : "Unknown joystick";
            qCDebug(controllers) << "Joystick added:" << name.c_str() << index;
        }
        qCDebug(controllers) << "Number of Axes:   " << SDL_JoystickNumAxes(joystick)
                             << "Number of Buttons:" << SDL_JoystickNumButtons(joystick)
                             << "Number of Hats:  " << SDL_JoystickNumHats(joystick);
        // The instance number keeps two pads of the same model apart: two called Pad become Pad 0
        // and Pad 1. The host's answer is matched by this name.
        padName = name + " " + std::to_string(instance);
        qCDebug(controllers) << "Controller name: " << padName.c_str() << ", instance_id: " << id;
        // The 0 is the host id, which stays that way until _onIdReceived() fills it in.
        _pads.emplace_back(padName, instance, 0, joystick);
        _dpadMasks[instance] = 0;
        // The counters are indexed by instance, so instance 3 needs four entries. The list does
        // not shrink when a pad goes.
        if (_deadZone.size() < instance + 1)
            _deadZone.resize(instance + 1, 0);
        _deadZone[instance] = 0;

        _openHaptic(joystick, device);
        if (gameController && _haptics.find(joystick) == _haptics.end())
            qCDebug(controllers) << " Controller has rumble:"
                                 << (SDL_GameControllerHasRumble(gameController) ? "true" : "false");
        _lastRegistration = std::chrono::steady_clock::now();
    }
    // Sent once the pad is in the registry, so that the answer finds its name there.
    if (_client)
        _client->sendPadConnected(padName);
}

// The caller holds the lock. Only a device that can play the left-right effect is kept, and
// _haptics then owns its handle; a joystick missing from that map has no haptic fallback.
void Controllers::_openHaptic(SDL_Joystick* joystick, int device)
{
    SDL_Haptic* haptic = SDL_HapticOpenFromJoystick(joystick);
    if (!haptic) {
        qCInfo(controllers) << "Haptic was not found:" << SDL_GetError();
        return;
    }
    if (!(SDL_HapticQuery(haptic) & SDL_HAPTIC_LEFTRIGHT)) {
        qCInfo(controllers) << "Haptic effect was not found" << Qt::hex << SDL_HapticQuery(haptic);
        SDL_HapticClose(haptic);
        return;
    }
    const char* hapticName = SDL_HapticName(device);
    qCInfo(controllers) << "  Append haptic device:" << (hapticName ? hapticName : "(none)");
    _haptics[joystick] = haptic;
}

void Controllers::_onDeleted(int id)
{
    const auto instance = static_cast<std::uint32_t>(id);
    unsigned hostId = 0;
    {
        std::lock_guard<std::mutex> guard(_lock);
        PadEntry* pad = _pad(instance);
        // A controller is reported as removed twice, as a joystick and as a controller. The second
        // report finds no pad and stops here, so the host is told once.
        if (!pad)
            return;
        qCDebug(controllers) << "Gamepad removed:" << id << SDL_JoystickName(std::get<3>(*pad));
        // Copied now, because the entry is gone by the time the host is told.
        hostId = std::get<2>(*pad);
        _dpadMasks.erase(instance);
        SDL_Joystick* joystick = std::get<3>(*pad);
        const auto haptic = _haptics.find(joystick);
        if (haptic != _haptics.end()) {
            // Released from the inside out: the effect, its haptic device, then the controller or
            // joystick beneath it.
            const auto effect = _hapticEffects.find(haptic->second);
            if (effect != _hapticEffects.end()) {
                SDL_HapticDestroyEffect(haptic->second, effect->second);
                _hapticEffects.erase(effect);
            }
            SDL_HapticClose(haptic->second);
            _haptics.erase(haptic);
        }
        const auto controller = _gameControllers.find(instance);
        if (controller != _gameControllers.end()) {
            SDL_GameControllerClose(controller->second);
            _gameControllers.erase(controller);
        } else if (joystick) {
            SDL_JoystickClose(joystick);
        }
        _backButtons.erase(instance);
        _padRemove(instance);
    }
    // Also without an id from the host: it may have registered the pad meanwhile.
    if (_client)
        _client->sendPadDisconnected(hostId);
}

void Controllers::_onAxis(int id, unsigned char axis, short value)
{
    const auto instance = static_cast<std::uint32_t>(id);
    if (instance >= _deadZone.size())
        return;
    std::uint8_t& counter = _deadZone[instance];
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        // SDL gives triggers from 0 to 32767, and this spreads them over the whole signed range: 0
        // becomes -32767, 16384 becomes 1 and 32767 stays. The full travel fits a short.
        value = static_cast<short>(value * 2 - 32767);
        // One counter serves all axes of a pad, so a moving trigger or stick also lets the resting
        // reports of its other axes through again.
        counter = 0;
    } else if (value != 0 && static_cast<std::uint16_t>(std::abs(static_cast<int>(value))) > cStickDeadZone) {
        counter = 0;
    } else {
        // A resting stick says so a few times, then is quiet until it moves.
        if (counter >= 11)
            return;
        // The first nine resting reports go out as 0. The tenth and eleventh raise the counter but
        // are dropped, and then it stays at 11, so it cannot wrap round and start over.
        if (++counter > 9)
            return;
        value = 0;
    }
    std::string name;
    unsigned hostId = 0;
    {
        std::lock_guard<std::mutex> guard(_lock);
        const PadEntry* pad = _pad(instance);
        if (!pad)
            return;
        // Name and id are copied so that the lock is free before sending: _reRequest() takes it
        // again when the pad has no id yet.
        name = std::get<0>(*pad);
        hostId = std::get<2>(*pad);
    }
    if (!_sender->send(hostId, XboxOutput::Axis, axis, value))
        _reRequest(name);
}

void Controllers::_onHat(int id, unsigned char value)
{
    std::string name;
    unsigned hostId = 0;
    {
        std::lock_guard<std::mutex> guard(_lock);
        const PadEntry* pad = _pad(static_cast<std::uint32_t>(id));
        if (!pad)
            return;
        name = std::get<0>(*pad);
        hostId = std::get<2>(*pad);
    }
    // SDL's hat bits are up 1, right 2, down 4 and left 8, the same as in dpadBit(), so the value
    // goes out as it is. Up and right together are 3.
    if (!_sender->send(hostId, XboxOutput::Direction, 0, value))
        _reRequest(name);
}

void Controllers::_onButton(int id, unsigned char button, unsigned char state)
{
    const auto instance = static_cast<std::uint32_t>(id);
    std::string name;
    unsigned hostId = 0;
    bool viaMask = false;
    std::uint8_t mask = 0;
    {
        std::lock_guard<std::mutex> guard(_lock);
        const PadEntry* pad = _pad(instance);
        if (!pad)
            return;
        name = std::get<0>(*pad);
        hostId = std::get<2>(*pad);
        // A pad with a hat already sends its directions through _onHat(). Its direction buttons
        // take the Button path below, where their binding produces no message.
        viaMask = isDpadButton(button) && !_hasHats(instance);
        if (viaMask) {
            std::uint8_t& current = _dpadMasks[instance];
            // The host gets the whole direction state and not single buttons. With Up held the
            // mask is 1, pressing Right makes it 3, and letting go of Up leaves 2.
            current = state == 1 ? current | dpadBit(button) : current & ~dpadBit(button);
            mask = current;
        }
    }
    const bool sent = viaMask ? _sender->send(hostId, XboxOutput::Direction, 0, mask)
                              : _sender->send(hostId, XboxOutput::Button, button, state == 1 ? 1 : 0);
    if (!sent)
        _reRequest(name);
}

// Called after a send failed for want of a host id. The pad is looked up again, since it may have
// received its id or been removed in the meantime.
void Controllers::_reRequest(const std::string& name)
{
    std::lock_guard<std::mutex> guard(_lock);
    const auto pad =
        std::find_if(_pads.begin(), _pads.end(), [&name](const PadEntry& entry) { return std::get<0>(entry) == name; });
    if (pad == _pads.end() || std::get<2>(*pad) != 0)
        return;
    const auto now = std::chrono::steady_clock::now();
    // Input can fail many times a second while the host's answer is on its way, so a new request
    // has to wait until reRegister has passed since the last.
    if (now - _lastRegistration < _timings.reRegister)
        return;
    if (_client)
        _client->sendPadConnected(name);
    _lastRegistration = now;
}

void Controllers::_onIdReceived(const std::string& name, unsigned id)
{
    qCDebug(controllers) << "Received id:" << id << "for gamepad:" << name.c_str();
    std::lock_guard<std::mutex> guard(_lock);
    const auto pad =
        std::find_if(_pads.begin(), _pads.end(), [&name](const PadEntry& entry) { return std::get<0>(entry) == name; });
    // An answer for a pad that was unplugged meanwhile finds no name and is ignored.
    if (pad != _pads.end())
        std::get<2>(*pad) = id;
}

// SDL's haptic calls stay on the SDL thread: the request waits for its next pass.
void Controllers::_queueRumble(unsigned id, unsigned short low, unsigned short high)
{
    {
        std::lock_guard<std::mutex> guard(_lock);
        _rumbles.push_back({id, low, high});
    }
    // Signalled after the lock is released, so that the woken thread does not run straight into
    // it.
    _wake();
}

void Controllers::_sendRumble(unsigned id, unsigned short a, unsigned short b)
{
    std::lock_guard<std::mutex> guard(_lock);
    const auto pad =
        std::find_if(_pads.begin(), _pads.end(), [id](const PadEntry& entry) { return std::get<2>(entry) == id; });
    // Pads without a host id carry 0, so the search may well find one for id 0. The test keeps a
    // rumble for nobody from playing on it.
    if (id == 0 || pad == _pads.end())
        return;
    // Strengths are raised sixfold and held at the top: 10000 becomes 60000, while 11000 would be
    // 66000 and becomes 65535. Without the limit the cast would wrap to a weak rumble.
    const auto low = static_cast<Uint16>(std::min<unsigned>(a * 6u, 65535u));
    const auto high = static_cast<Uint16>(std::min<unsigned>(b * 6u, 65535u));
    const auto controller = _gameControllers.find(std::get<1>(*pad));
    // The controller's own rumble is preferred. It lasts 300 ms, and a new call replaces the one
    // still playing.
    if (controller != _gameControllers.end() && SDL_GameControllerHasRumble(controller->second)) {
        SDL_GameControllerRumble(controller->second, low, high, 300);
        return;
    }
    const auto haptic = _haptics.find(std::get<3>(*pad));
    if (haptic == _haptics.end())
        return;
    qCDebug(controllers) << "Found haptic, sending effect...";
    SDL_HapticEffect effect{};
    effect.type = SDL_HAPTIC_LEFTRIGHT;
    effect.leftright.length = 300;
    effect.leftright.large_magnitude = high;
    effect.leftright.small_magnitude = low;
    const int created = SDL_HapticNewEffect(haptic->second, &effect);
    // One effect is kept for each haptic device. The previous one is destroyed, as a device has
    // room for only a limited number of them.
    const auto previous = _hapticEffects.find(haptic->second);
    if (previous != _hapticEffects.end())
        SDL_HapticDestroyEffect(haptic->second, previous->second);
    _hapticEffects[haptic->second] = created;
    SDL_HapticRunEffect(haptic->second, created, 1);
}

} // namespace Core::Events
