/*
 * Mirrors PulseAudio's sinks, sources and default device names over one connection and calls
 * registered listeners when they change. Pulse callbacks on the mainloop thread bring a full
 * snapshot after connecting and single updates afterwards; each is compared with the stored state
 * under _mutex, and the differences become notices that dispatch delivers once that lock is
 * released. Public calls work on the stored state from the caller's thread. Losing the server
 * empties the state, announces what vanished and arms a timer for the next attempt. The first call
 * that needs the connection creates it and may block for a while.
 */
#include "platform/mac/os/AudioDevices.h"

#include <QLoggingCategory>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

Q_LOGGING_CATEGORY(macAudioDevices, "MacAudioDevices")

namespace Platform::Mac::Os {

namespace {

using Property = AudioDevices::Property;
using DeviceId = AudioDevices::DeviceId;

// Sinks and sources have index spaces of their own; the tag keeps their ids apart and never 0.
constexpr DeviceId outputTag = 0x10000000u;
constexpr DeviceId inputTag = 0x20000000u;
constexpr DeviceId indexMask = 0x0fffffffu;
constexpr int firstConnectWaitMs = 2000;

// Sink 5 becomes 0x10000005 and source 5 becomes 0x20000005; masking with indexMask gives 5 back,
// which is the key in the device maps.
DeviceId outputId(uint32_t index)
{
    return outputTag | (index & indexMask);
}
DeviceId inputId(uint32_t index)
{
    return inputTag | (index & indexMask);
}
bool isOutput(DeviceId id)
{
    return (id & ~indexMask) == outputTag;
}
bool isInput(DeviceId id)
{
    return (id & ~indexMask) == inputTag;
}

// Last known state of one sink or source. The sample spec and channel map are kept so that changed
// can tell a real format change from an event about something else. monitor marks a source that
// carries what a sink plays.
struct Device
{
    std::string name;
    pa_sample_spec spec{};
    pa_channel_map map{};
    bool monitor = false;
};

// All four fields together are the identity: the same listener with another clientData is a
// separate registration, and removal must repeat exactly the values used for adding.
struct Registration
{
    DeviceId object;
    Property property;
    AudioDevices::Listener listener;
    void* clientData;
    bool operator==(const Registration& o) const
    {
        return object == o.object && property == o.property && listener == o.listener && clientData == o.clientData;
    }
};

// A change found while _mutex is held, kept aside until the lock is released and dispatch can run
// the listeners.
struct Notice
{
    DeviceId object;
    Property property;
};

// Read on the mainloop thread each time a retry is armed.
std::atomic<int> gFirstRetryMs{AudioDevices::cFirstRetryMs};
std::atomic<int> gLastRetryMs{AudioDevices::cLastRetryMs};

// One connection for the process, on its own mainloop thread; it reconnects after the
// server went away. Never destroyed: listeners may still be removed during static
// destruction.
class Server
{
public:
    static Server& instance()
    {
        // Initialisation of the local static is thread-safe, so concurrent first callers share one
        // connection, and they all wait until the constructor returns.
        static Server* server = new Server;
        return *server;
    }

    bool add(const Registration& r)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A device property can be registered only while that device is known, so an id read
        // before the server went away is refused here.
        if (!hasProperty(r.object, r.property))
            return false;
        // Adding the same registration twice succeeds but keeps one entry: the listener is called
        // once per notice and a single remove is enough.
        if (std::find(_listeners.begin(), _listeners.end(), r) == _listeners.end())
            _listeners.push_back(r);
        return true;
    }

    // False also when the entry went earlier together with its device, see removed.
    bool remove(const Registration& r)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = std::find(_listeners.begin(), _listeners.end(), r);
        if (it == _listeners.end())
            return false;
        _listeners.erase(it);
        return true;
    }

    DeviceId defaultOutput()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Gives 0 when there is no default or when the default's name has no matching sink in the
        // map at this moment.
        return find(_sinks, _defaultSink, outputId);
    }

    DeviceId defaultInput()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return find(_sources, _defaultSource, inputId);
    }

    // After removeListener, a call that dispatch had already begun may still be running. Waiting
    // here lets it end, so the caller can then free clientData. The caller must not hold a lock
    // that a listener takes, or the two would wait for each other.
    void waitForListeners()
    {
        // On the mainloop thread the caller may be a listener inside dispatch, which already holds
        // _dispatchMutex; locking it again would deadlock.
        if (pa_threaded_mainloop_in_thread(_loop))
            return;
        std::lock_guard<std::mutex> wait(_dispatchMutex);
    }

private:
    Server()
    {
        _loop = pa_threaded_mainloop_new();
        pa_threaded_mainloop_set_name(_loop, "vtrl-audiodev");
        // The loop lock keeps the mainloop thread from running callbacks until connect has
        // finished setting up the context.
        pa_threaded_mainloop_lock(_loop);
        const bool started = pa_threaded_mainloop_start(_loop) == 0;
        if (started)
            connect();
        pa_threaded_mainloop_unlock(_loop);
        if (!started)
            return;
        // Callers read the default devices right after the first registration.
        std::unique_lock<std::mutex> lock(_mutex);
        // A failed first attempt counts as an answer too, so without a server the wait usually
        // ends early. After a timeout the constructor returns anyway, and the default devices read
        // as 0 until a snapshot arrives.
        _firstAnswer.wait_for(lock, std::chrono::milliseconds(firstConnectWaitMs), [this] { return _answered; });
    }

    // Called with _mutex held. List and default-device properties belong to the system object, the
    // sample rate to a known sink or source, and the stream configuration to sinks alone.
    bool hasProperty(DeviceId object, Property property) const
    {
        switch (property) {
        case Property::DeviceList:
        case Property::DefaultOutput:
        case Property::DefaultInput:
            return object == AudioDevices::systemObject;
        case Property::NominalSampleRate:
            return (isOutput(object) && _sinks.count(object & indexMask)) ||
                   (isInput(object) && _sources.count(object & indexMask));
        case Property::OutputStreamConfiguration:
            return isOutput(object) && _sinks.count(object & indexMask);
        }
        return false;
    }

    // The server reports its defaults by name, while ids are built from indexes, so the name has
    // to be searched for.
    static DeviceId find(const std::map<uint32_t, Device>& devices, const std::string& name, DeviceId (*id)(uint32_t))
    {
        for (const auto& [index, device] : devices)
            if (device.name == name)
                return id(index);
        return 0;
    }

    // Mainloop thread, loop locked. A context that failed is released before the next one
    // exists, so a server that comes back sees one client of ours, not one per attempt.
    void connect()
    {
        releaseContext();
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Vantrelium");
        _context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(_loop), "Vantrelium", props);
        pa_proplist_free(props);
        if (!_context) {
            lost();
            return;
        }
        // Set before connecting, because pa_context_connect can already report a state change
        // while it runs.
        pa_context_set_state_callback(_context, &Server::onState, this);
        pa_context_set_subscribe_callback(_context, &Server::onEvent, this);
        // The client never starts a server of its own.
        if (pa_context_connect(_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            lost();
    }

    static void onState(pa_context* context, void* self)
    {
        auto* s = static_cast<Server*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY: {
            // Subscribing comes before the queries, so a change made while the snapshot is on its
            // way still raises an event. Unreferencing an operation gives up the handle but does
            // not cancel the request.
            pa_operation_unref(pa_context_subscribe(context,
                                                    static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK |
                                                                                        PA_SUBSCRIPTION_MASK_SOURCE |
                                                                                        PA_SUBSCRIPTION_MASK_SERVER),
                                                    nullptr, nullptr));
            // One for each of the three queries below; the snapshot is applied when the last of
            // them reports its end.
            s->_pendingSnapshot = 3;
            pa_operation_unref(pa_context_get_sink_info_list(context, &Server::onSnapshotSink, s));
            pa_operation_unref(pa_context_get_source_info_list(context, &Server::onSnapshotSource, s));
            pa_operation_unref(pa_context_get_server_info(context, &Server::onSnapshotServer, s));
            break;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            s->lost();
            break;
        default:
            break;
        }
    }

    void releaseContext()
    {
        if (!_context)
            return;
        // Disconnecting moves the context to the terminated state. With the callback still set,
        // that would call onState and enter lost again.
        pa_context_set_state_callback(_context, nullptr, nullptr);
        pa_context_set_subscribe_callback(_context, nullptr, nullptr);
        pa_context_disconnect(_context);
        pa_context_unref(_context);
        _context = nullptr;
    }

    // A failed connect reports itself twice (the state callback inside pa_context_connect and
    // its return value): only the first arms a retry.
    void lost()
    {
        releaseContext();
        // A pending retry means this failure has been handled; a second timer would lead to two
        // reconnects.
        if (_retry)
            return;
        // The delay starts over when a working connection is lost or on the very first failure;
        // later failures of the same outage keep the grown value and log nothing here. With delays
        // of 100 and 500 ms the waits are 100, 200, 400, 500 and 500 ms.
        if (_connected || !_answered) {
            _retryMs = gFirstRetryMs;
            qCInfo(macAudioDevices) << (_connected ? "Sound server went away;" : "No sound server;") << "retrying after"
                                    << _retryMs << "ms, then less often";
        }
        _connected = false;
        std::vector<Notice> notices;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Only what was known is announced as gone, so repeated failures of one outage send no
            // further notices. The registrations stay, and listeners on the system object hear of
            // the devices when the server returns.
            if (!_sinks.empty() || !_sources.empty())
                notices.push_back({AudioDevices::systemObject, Property::DeviceList});
            if (!_defaultSink.empty())
                notices.push_back({AudioDevices::systemObject, Property::DefaultOutput});
            if (!_defaultSource.empty())
                notices.push_back({AudioDevices::systemObject, Property::DefaultInput});
            _sinks.clear();
            _sources.clear();
            _defaultSink.clear();
            _defaultSource.clear();
            answer();
        }
        dispatch(notices);
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(_loop);
        timeval when{};
        // The delay is in milliseconds and pa_timeval_add takes microseconds; the cast makes the
        // product 64 bits wide.
        pa_timeval_add(pa_gettimeofday(&when), pa_usec_t(_retryMs) * PA_USEC_PER_MSEC);
        _retry = api->time_new(api, &when, &Server::onReconnect, this);
        // Each failure waits twice as long, up to the last delay.
        _retryMs = std::min(_retryMs * 2, std::max(gLastRetryMs.load(), gFirstRetryMs.load()));
    }

    static void onReconnect(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* self)
    {
        auto* s = static_cast<Server*>(self);
        api->time_free(event);
        // Cleared before connect: lost returns early while _retry is set, so a failing attempt
        // would otherwise never arm the next one.
        s->_retry = nullptr;
        s->connect();
    }

    // Called with _mutex held.
    void answer()
    {
        if (!_answered) {
            _answered = true;
            _firstAnswer.notify_all();
        }
    }

    // Adds the device or overwrites its entry. The name is copied, since Pulse's info structures
    // are valid only during the callback; a null name becomes an empty one.
    static void store(std::map<uint32_t, Device>& devices, uint32_t index, const char* name, const pa_sample_spec& spec,
                      const pa_channel_map& map, bool monitor)
    {
        Device& d = devices[index];
        d.name = name ? name : "";
        d.spec = spec;
        d.map = map;
        d.monitor = monitor;
    }

    static void onSnapshotSink(pa_context*, const pa_sink_info* info, int eol, void* self)
    {
        auto* s = static_cast<Server*>(self);
        // The list callback runs once per sink and then once more with eol set, at the end or on
        // an error, when info must not be read. Both endings count as a finished part.
        if (eol)
            return s->snapshotPart();
        std::lock_guard<std::mutex> lock(s->_mutex);
        store(s->_fresh.sinks, info->index, info->name, info->sample_spec, info->channel_map, false);
    }

    static void onSnapshotSource(pa_context*, const pa_source_info* info, int eol, void* self)
    {
        auto* s = static_cast<Server*>(self);
        if (eol)
            return s->snapshotPart();
        std::lock_guard<std::mutex> lock(s->_mutex);
        // A source that is no monitor has PA_INVALID_INDEX here.
        store(s->_fresh.sources, info->index, info->name, info->sample_spec, info->channel_map,
              info->monitor_of_sink != PA_INVALID_INDEX);
    }

    static void onSnapshotServer(pa_context*, const pa_server_info* info, void* self)
    {
        auto* s = static_cast<Server*>(self);
        {
            std::lock_guard<std::mutex> lock(s->_mutex);
            // A failed query passes null. The part is still counted below, otherwise the snapshot
            // would never be completed.
            if (info) {
                s->_fresh.defaultSink = info->default_sink_name ? info->default_sink_name : "";
                s->_fresh.defaultSource = info->default_source_name ? info->default_source_name : "";
            }
        }
        s->snapshotPart();
    }

    // Both maps are sorted by index, so walking them in step is enough once the sizes match. Only
    // index and name count: a sink that merely changed its rate leaves the lists equal.
    static bool sameDevices(const std::map<uint32_t, Device>& a, const std::map<uint32_t, Device>& b)
    {
        if (a.size() != b.size())
            return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia->first != ib->first || ia->second.name != ib->second.name)
                return false;
        return true;
    }

    // The whole state is replaced at once; what differs from before is announced (nothing on
    // the very first connection, which callers read directly).
    void snapshotPart()
    {
        // The part that brings the count to 0 does the work, whichever query it belongs to.
        if (--_pendingSnapshot > 0)
            return;
        std::vector<Notice> notices;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // If the first attempt failed, lost has already answered, so the connection that
            // succeeds later is not the first and its devices are announced.
            const bool first = !_answered;
            if (!first) {
                if (!sameDevices(_sinks, _fresh.sinks) || !sameDevices(_sources, _fresh.sources))
                    notices.push_back({AudioDevices::systemObject, Property::DeviceList});
                if (_defaultSink != _fresh.defaultSink)
                    notices.push_back({AudioDevices::systemObject, Property::DefaultOutput});
                if (_defaultSource != _fresh.defaultSource)
                    notices.push_back({AudioDevices::systemObject, Property::DefaultInput});
            }
            _sinks = std::move(_fresh.sinks);
            _sources = std::move(_fresh.sources);
            _defaultSink = std::move(_fresh.defaultSink);
            _defaultSource = std::move(_fresh.defaultSource);
            // Moved-from containers hold unspecified contents; the reset makes the next snapshot
            // start empty.
            _fresh = {};
            if (!_connected && _answered)
                qCInfo(macAudioDevices) << "Sound server connected";
            _connected = true;
            answer();
        }
        dispatch(notices);
    }

    static void onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* self)
    {
        auto* s = static_cast<Server*>(self);
        // The event type packs two values into one number: what kind of object it concerns, and
        // whether that was added, changed or removed.
        const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
            // A server event does not say what changed, so the defaults are read again and
            // onServer compares them.
            pa_operation_unref(pa_context_get_server_info(context, &Server::onServer, s));
            return;
        }
        const bool sink = facility == PA_SUBSCRIPTION_EVENT_SINK;
        if (!sink && facility != PA_SUBSCRIPTION_EVENT_SOURCE)
            return;
        // A removed device can no longer be queried; its index is all that is needed to drop it.
        if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
            s->removed(sink, index);
            return;
        }
        // New devices and changes are both read again and compared with what is known.
        if (sink)
            pa_operation_unref(pa_context_get_sink_info_by_index(context, index, &Server::onSink, s));
        else
            pa_operation_unref(pa_context_get_source_info_by_index(context, index, &Server::onSource, s));
    }

    void removed(bool sink, uint32_t index)
    {
        std::vector<Notice> notices;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            auto& devices = sink ? _sinks : _sources;
            auto it = devices.find(index);
            if (it == devices.end())
                return;
            const bool monitor = it->second.monitor;
            devices.erase(it);
            const DeviceId id = sink ? outputId(index) : inputId(index);
            // Registrations on the device end with it, so they cannot pass to a later device that
            // gets the same index. A removeListener for one of them then returns false.
            _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                            [id](const Registration& r) { return r.object == id; }),
                             _listeners.end());
            // A monitor source that disappears is dropped without a notice, just as changed adds
            // one silently.
            if (!monitor)
                notices.push_back({AudioDevices::systemObject, Property::DeviceList});
        }
        dispatch(notices);
    }

    void changed(bool sink, uint32_t index, const char* name, const pa_sample_spec& spec, const pa_channel_map& map,
                 bool monitor)
    {
        std::vector<Notice> notices;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            auto& devices = sink ? _sinks : _sources;
            const DeviceId id = sink ? outputId(index) : inputId(index);
            auto it = devices.find(index);
            if (it == devices.end()) {
                if (!monitor)
                    notices.push_back({AudioDevices::systemObject, Property::DeviceList});
            } else {
                // A reference into the map, so the comparisons must come before store overwrites
                // the entry. Going from 44100 to 48000 Hz with the same format and channels gives
                // the sample-rate notice alone; an event that altered none of the compared values
                // gives no notice.
                const Device& old = it->second;
                if (old.spec.rate != spec.rate)
                    notices.push_back({id, Property::NominalSampleRate});
                // The order of the channels matters as well as their number: two channels with
                // swapped positions are a different configuration.
                if (sink && (old.spec.format != spec.format || old.spec.channels != spec.channels ||
                             !pa_channel_map_equal(&old.map, &map)))
                    notices.push_back({id, Property::OutputStreamConfiguration});
            }
            store(devices, index, name, spec, map, monitor);
        }
        dispatch(notices);
    }

    static void onSink(pa_context*, const pa_sink_info* info, int eol, void* self)
    {
        // A query by index also ends with an eol call, which carries no device. If the device
        // vanished before the reply, that call is the only one and nothing changes.
        if (!eol && info)
            static_cast<Server*>(self)->changed(true, info->index, info->name, info->sample_spec, info->channel_map,
                                                false);
    }

    static void onSource(pa_context*, const pa_source_info* info, int eol, void* self)
    {
        if (!eol && info)
            static_cast<Server*>(self)->changed(false, info->index, info->name, info->sample_spec, info->channel_map,
                                                info->monitor_of_sink != PA_INVALID_INDEX);
    }

    static void onServer(pa_context*, const pa_server_info* info, void* self)
    {
        if (!info)
            return;
        auto* s = static_cast<Server*>(self);
        std::vector<Notice> notices;
        {
            std::lock_guard<std::mutex> lock(s->_mutex);
            const std::string sinkName = info->default_sink_name ? info->default_sink_name : "";
            const std::string sourceName = info->default_source_name ? info->default_source_name : "";
            // Compared before the stored names are replaced. One reply can change both defaults
            // and then gives two notices; a server event about anything else gives none.
            if (sinkName != s->_defaultSink)
                notices.push_back({AudioDevices::systemObject, Property::DefaultOutput});
            if (sourceName != s->_defaultSource)
                notices.push_back({AudioDevices::systemObject, Property::DefaultInput});
            s->_defaultSink = sinkName;
            s->_defaultSource = sourceName;
        }
        s->dispatch(notices);
    }

    // Mainloop thread. Listeners run without the state lock, so they may read the default
    // devices and move their registrations; a listener removed meanwhile is skipped.
    void dispatch(const std::vector<Notice>& notices)
    {
        if (notices.empty())
            return;
        // Held for the whole batch, which is what waitForListeners relies on.
        std::lock_guard<std::mutex> running(_dispatchMutex);
        for (const Notice& notice : notices) {
            // A copy, because listeners may add or remove registrations while it is walked. One
            // added during a call misses the current notice but can receive later ones of the
            // batch.
            std::vector<Registration> targets;
            {
                std::lock_guard<std::mutex> lock(_mutex);
                for (const Registration& r : _listeners)
                    if (r.object == notice.object && r.property == notice.property)
                        targets.push_back(r);
            }
            for (const Registration& r : targets) {
                {
                    std::lock_guard<std::mutex> lock(_mutex);
                    if (std::find(_listeners.begin(), _listeners.end(), r) == _listeners.end())
                        continue;
                }
                r.listener(notice.object, notice.property, r.clientData);
            }
        }
    }

    // The snapshot under construction. Its parts arrive in separate callbacks, so they gather here
    // while readers go on seeing the previous state.
    struct State
    {
        std::map<uint32_t, Device> sinks;
        std::map<uint32_t, Device> sources;
        std::string defaultSink;
        std::string defaultSource;
    };

    pa_threaded_mainloop* _loop = nullptr;
    pa_context* _context = nullptr;  // mainloop thread only
    pa_time_event* _retry = nullptr; // mainloop thread only: the one pending reconnect
    int _retryMs = 0;                // mainloop thread only
    int _pendingSnapshot = 0;        // mainloop thread only
    bool _connected = false;         // mainloop thread only

    // Taken before _mutex in dispatch; code that took the two in the opposite order could
    // deadlock.
    std::mutex _dispatchMutex; // held while listeners run
    std::mutex _mutex;         // guards everything below
    std::condition_variable _firstAnswer;
    // Turns true at the first snapshot or the first failure and stays true, whereas _connected
    // follows the connection itself.
    bool _answered = false;
    std::vector<Registration> _listeners;
    std::map<uint32_t, Device> _sinks;
    std::map<uint32_t, Device> _sources;
    std::string _defaultSink;
    std::string _defaultSource;
    State _fresh;
};

} // namespace

bool AudioDevices::addListener(DeviceId object, Property property, Listener listener, void* clientData)
{
    // A null listener is refused before instance is called, so it does not open the connection.
    return listener && Server::instance().add({object, property, listener, clientData});
}

bool AudioDevices::removeListener(DeviceId object, Property property, Listener listener, void* clientData)
{
    return Server::instance().remove({object, property, listener, clientData});
}

AudioDevices::DeviceId AudioDevices::defaultOutputDevice()
{
    // The value is read from memory without asking the server; 0 means no default output is known.
    return Server::instance().defaultOutput();
}

AudioDevices::DeviceId AudioDevices::defaultInputDevice()
{
    return Server::instance().defaultInput();
}

void AudioDevices::waitForListeners()
{
    Server::instance().waitForListeners();
}

void AudioDevices::setRetryDelays(int firstMs, int lastMs)
{
    // At least 1 ms, since a delay of 0 would stay 0 when doubled and retry without pause. A last
    // delay below the first acts as the first: 800 and 200 make each wait 800 ms. A new first
    // delay takes effect at the next outage, not in the middle of one.
    gFirstRetryMs = std::max(firstMs, 1);
    gLastRetryMs = std::max(lastMs, 1);
}

} // namespace Platform::Mac::Os
