#pragma once

#include "audio/Tester.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(audioController)

namespace Core::Audio {
class AudioRender;
}
namespace Platform {
class IPlatform;
}
namespace VtrlUI {
class AudioModel;
}

namespace Controllers {

// The glue between the audio engine, the settings page's audio panel and the streaming page's
// device menus: the two device lists of the audio model and which device each shows, the
// device switches, the device tests, the notification sounds, and the re-initialisation after
// the system's devices change, once they have been quiet for 250 ms. GUI thread, except
// startReinitTimer and updateAudioDevices, which any thread may call. Nothing here waits for
// a device: the tests are prepared on the tester's thread and answer later, and the
// session's device check runs on the pool, one at a time.
class AudioController : public QObject
{
    Q_OBJECT
public:
    using DeviceList = std::vector<std::pair<unsigned, std::string>>;
    // What the controller asks of the session: whether one runs (its devices are then the
    // ones the lists show), whether the control client is connected, and how the stream host
    // learns the microphone's state.
    struct Session
    {
        std::function<bool()> streaming;
        std::function<bool()> connected;
        std::function<void(bool enabled)> sendEnableMic;
    };

    static constexpr int cSettleMs = 250;
    static constexpr int cRetryMs = 1000;

    AudioController(Core::Audio::AudioRender* render, Platform::IPlatform* platform, VtrlUI::AudioModel* model,
                    QObject* parent = nullptr);
    ~AudioController() override;

    void setSession(Session session) { _session = std::move(session); }
    Core::Audio::Tester* tester() { return &_tester; }

    void reinit();
    void startReinitTimer();
    void updateAudioDevices() const;
    // The device one list shows as current: the session's while one runs, else the tester's,
    // else the list's first; -1 (as unsigned) for an empty list.
    unsigned resolveDeviceIndex(unsigned render, unsigned tester, const DeviceList& list) const;

    // Start the settings page's tests; answer (on this thread, may be empty) says whether
    // the test started.
    using Answer = Core::Audio::Tester::Answer;
    void testAudioInput(unsigned in, unsigned out, Answer answer = {});
    void testAudioOutput(unsigned out, Answer answer = {});
    Q_INVOKABLE void stopAudioTests();
    Q_INVOKABLE void changeAudioInput(unsigned index);
    Q_INVOKABLE void changeAudioOutput(unsigned index);
    void playInactiv();
    void playVMFound();
    float audioDropRate();

signals:
    void inactivitySoundFinished();

private:
    void _onDevicesChanged();
    void _onInactivityTimeout();
    void _echoCurrent(bool input);
    bool _streaming() const { return _session.streaming && _session.streaming(); }

    Core::Audio::AudioRender* _render;
    VtrlUI::AudioModel* _model;
    Session _session;
    Core::Audio::Tester _tester;
    bool _inactivity = false;
    QTimer _reinitTimer;
    QTimer _inactivityTimer;
    QFuture<void> _deviceCheck;
    QFutureWatcher<void> _deviceCheckWatcher;
    // Devices changed again while a check ran: one more check follows it.
    bool _checkAgain = false;
};

} // namespace Controllers
