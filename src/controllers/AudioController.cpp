/*
 * Keeps the device lists and the selection in the audio model in step with the audio engine and
 * the tester, and runs the sound tests and the inactivity sound. A change notice restarts a
 * settling timer; when it fires, the devices are looked at again, directly when no session is
 * connected and on a pool thread during one. Either way updateAudioDevices then copies the
 * engine's lists into the model and picks the device to show, trying again later while the engine
 * is busy. The timers and the recheck flag belong to this object's thread, so work from other
 * threads is posted to it.
 */
#include "controllers/AudioController.h"

#include "audio/AudioRender.h"
#include "base/CrossThread.h"
#include "view/AudioDevicesModel.h"
#include "view/AudioModel.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>

Q_LOGGING_CATEGORY(audioController, "Audio Controller")

namespace Controllers {

namespace {

// Stands for "no device". Converted to int for the model it becomes -1.
constexpr unsigned cNone = static_cast<unsigned>(-1);

// Compares with the number stored in each entry, not with the entry's position in the list.
bool inList(unsigned device, const AudioController::DeviceList& list)
{
    return std::any_of(list.begin(), list.end(), [device](const auto& entry) { return entry.first == device; });
}

// Gives null for a null object or one of another type, so callers test the result before using it.
VtrlUI::AudioDevicesModel* devices(QObject* list)
{
    return qobject_cast<VtrlUI::AudioDevicesModel*>(list);
}

} // namespace

AudioController::AudioController(Core::Audio::AudioRender* render, Platform::IPlatform* platform,
                                 VtrlUI::AudioModel* model, QObject* parent)
    : QObject(parent),
      _render(render),
      _model(model),
      _tester(platform, this)
{
    _reinitTimer.setSingleShot(true);
    _inactivityTimer.setSingleShot(true);
    connect(&_reinitTimer, &QTimer::timeout, this, &AudioController::_onDevicesChanged);
    connect(&_inactivityTimer, &QTimer::timeout, this, &AudioController::_onInactivityTimeout);
    // However many notices arrive during one check, they lead to a single further check once it
    // has finished.
    connect(&_deviceCheckWatcher, &QFutureWatcherBase::finished, this, [this] {
        if (!_checkAgain)
            return;
        _checkAgain = false;
        _onDevicesChanged();
    });
    if (auto* in = devices(_model->audioInDevices()))
        connect(in, &QAbstractItemModel::modelReset, this, [this] { _echoCurrent(true); });
    if (auto* out = devices(_model->audioOutDevices()))
        connect(out, &QAbstractItemModel::modelReset, this, [this] { _echoCurrent(false); });
    // The engine's lists change on its control thread: the model follows on ours.
    connect(_render, &Core::Audio::AudioRender::devicesChanged, this, &AudioController::updateAudioDevices,
            Qt::QueuedConnection);
}

AudioController::~AudioController()
{
    // The pool job uses this object, its tester and the engine, so they must not go while it runs.
    // The job can itself wait up to ten seconds for the engine, and this wait lasts as long.
    _deviceCheck.waitForFinished();
}

void AudioController::reinit()
{
    _tester.reinit();
    _model->setAudioTester(&_tester);
}

void AudioController::startReinitTimer()
{
    // A running timer starts over: only the last of a burst of notices counts.
    QMetaObject::invokeMethod(
        &_reinitTimer, [this] { _reinitTimer.start(cSettleMs); }, Qt::QueuedConnection);
}

void AudioController::updateAudioDevices() const
{
    auto* self = const_cast<AudioController*>(this);
    if (_render->isReinitingNow()) {
        qCInfo(audioController) << "updateAudioDevices: DEFERRED (audio render reiniting)";
        // The retry timer is created through a post because it needs the event loop of this
        // object's thread, whichever thread made the call.
        CrossThread::post(self, [self] { QTimer::singleShot(cRetryMs, self, &AudioController::updateAudioDevices); });
        return;
    }
    const std::optional<DeviceList> in = _render->inDevices();
    const std::optional<DeviceList> out = _render->outDevices();
    // A missing list means the engine cannot answer yet and leads to a retry. An empty list is a
    // valid answer and goes on to the model with -1 as the selection.
    if (!in || !out) {
        qCInfo(audioController) << "updateAudioDevices: DEFERRED (dac not ready)"
                                << "inDevs=" << in.has_value() << "outDevs=" << out.has_value();
        CrossThread::post(self, [self] { QTimer::singleShot(cRetryMs, self, &AudioController::updateAudioDevices); });
        return;
    }
    qCInfo(audioController) << "updateAudioDevices: inDevices=" << in->size() << "outDevices=" << out->size();
    const bool streaming = _streaming();
    const unsigned renderIn = _render->currentInDevice();
    const unsigned renderOut = _render->currentOutDevice();
    const unsigned testerIn = _tester.currentInDevice();
    const unsigned testerOut = _tester.currentOutDevice();
    const auto currIn = static_cast<int>(resolveDeviceIndex(renderIn, testerIn, *in));
    const auto currOut = static_cast<int>(resolveDeviceIndex(renderOut, testerOut, *out));
    VtrlUI::AudioModel* model = _model;
    // Everything is captured by value, the lists included, because the locals may be gone when
    // this runs.
    CrossThread::post(self, [=] {
        model->setCurrAudioIn(currIn);
        qCInfo(audioController) << "syncIn: streaming=" << streaming << "render=" << renderIn << "tester=" << testerIn
                                << "-> currAudioIn=" << currIn << "modelCount=" << in->size();
        model->setCurrAudioOut(currOut);
        qCInfo(audioController) << "syncOut: streaming=" << streaming << "render=" << renderOut
                                << "tester=" << testerOut << "-> currAudioOut=" << currOut
                                << "modelCount=" << out->size();
    });
    if (auto* list = devices(_model->audioInDevices()))
        list->updateDevices(*in);
    if (auto* list = devices(_model->audioOutDevices()))
        list->updateDevices(*out);
}

// The engine's device wins only during streaming and only if it is listed, then the tester's, then
// the first entry. With devices 3 and 7, engine 7 and tester 3, the result is 7 while streaming
// and 3 otherwise; an unlisted tester device 9 would also give 3.
unsigned AudioController::resolveDeviceIndex(unsigned render, unsigned tester, const DeviceList& list) const
{
    if (list.empty())
        return cNone;
    if (render != Core::Audio::AudioRender::cNoDevice && _streaming() && inList(render, list))
        return render;
    if (inList(tester, list))
        return tester;
    return list.front().first;
}

void AudioController::testAudioInput(unsigned in, unsigned out, Answer answer)
{
    _tester.startTest(in, out, [this, in, out, answer = std::move(answer)](bool started) {
        if (!started)
            qCWarning(audioController) << "Failed to setup in/out audio test:" << in << out;
        // The model is refreshed whether or not the test started, and before the caller gets its
        // answer. The answer may be empty.
        updateAudioDevices();
        if (answer)
            answer(started);
    });
}

void AudioController::testAudioOutput(unsigned out, Answer answer)
{
    _tester.startTest(out, Core::Audio::Tester::OutFile::Wav3, [this, out, answer = std::move(answer)](bool started) {
        if (!started)
            qCWarning(audioController) << "Failed to setup in audio test:" << out;
        updateAudioDevices();
        if (answer)
            answer(started);
    });
}

void AudioController::stopAudioTests()
{
    _inactivityTimer.stop();
    _render->stopNotification();
    _tester.stop();
    // Clearing the flag before the signal means one sound is reported as finished once, either
    // here or by the timeout. With no sound playing, nothing is emitted.
    if (_inactivity) {
        _inactivity = false;
        emit inactivitySoundFinished();
    }
}

void AudioController::changeAudioInput(unsigned index)
{
    // Engine and tester both get the new device, so resolveDeviceIndex finds the same choice with
    // or without a stream.
    _render->setInDevice(index);
    _tester.changeInput(index);
    updateAudioDevices();
}

void AudioController::changeAudioOutput(unsigned index)
{
    _render->setOutDevice(index);
    _tester.changeOutput(index);
    updateAudioDevices();
}

void AudioController::playInactiv()
{
    qCInfo(audioController) << "playInactiv: mixing into the session output, device" << _render->currentOutDevice()
                            << "playing:" << _render->isPlaying();
    // A sound still pending from an earlier call is forgotten without a signal; only the new one
    // will be reported.
    _inactivity = false;
    _inactivityTimer.stop();
    const auto length = static_cast<std::int64_t>(_render->playInactivityNotification());
    if (length <= 0) {
        qCWarning(audioController) << "Failed to play the inactivity sound.";
        return;
    }
    _inactivity = true;
    // The extra 100 ms let the sound play out before it is reported: a length of 2500 fires after
    // 2600 ms.
    _inactivityTimer.start(static_cast<int>(length) + 100);
}

void AudioController::_onInactivityTimeout()
{
    if (!_inactivity)
        return;
    qCInfo(audioController) << "playInactiv: inactivity sound finished.";
    _inactivity = false;
    emit inactivitySoundFinished();
}

void AudioController::playVMFound()
{
    _tester.startTest(_render->currentOutDevice(), Core::Audio::Tester::OutFile::VMFound, [this](bool started) {
        if (!started)
            qCWarning(audioController) << "Failed to setup in audio test (VMFound):" << _render->getCurrentOutIndex();
    });
}

float AudioController::audioDropRate()
{
    return _render->dropRate();
}

void AudioController::_onDevicesChanged()
{
    // While the engine is rebuilding, its state cannot be compared, so the timer is started again
    // until the rebuild is over.
    if (_render->isReinitingNow()) {
        _reinitTimer.start(cSettleMs);
        return;
    }
    qCInfo(audioController) << "Audio devices changed";
    // Read here once and handed to the job by value. A tester in the middle of a test is not
    // reinitialised, which would cut the test off.
    const bool testerIdle = !_tester.inTestRunning() && !_tester.outTestRunning();
    // An unset callback counts as no session.
    if (!(_session.connected && _session.connected())) {
        // The engine looks again on its own thread after its settling pause, the tester on
        // its own; the device layer lets one list at a time.
        _render->devicesMayHaveChanged();
        if (testerIdle)
            _tester.reinit();
        updateAudioDevices();
        return;
    }
    Core::Audio::AudioRender* render = _render;
    // The check under way may have listed the devices before this change.
    if (_deviceCheck.isRunning()) {
        _checkAgain = true;
        updateAudioDevices();
        return;
    }
    // Enumerating and comparing ask the sound server: not on the GUI thread.
    _deviceCheck = QtConcurrent::run([this, render, testerIdle] {
        // The list must be fresh before the comparison, or the engine would judge by the devices
        // it knew earlier.
        render->refreshDevices();
        if (render->shouldReinitAfterDeviceChange()) {
            qCInfo(audioController) << "Audio devices changed: re-initialising the session's audio";
            render->reinit(true);
            // After the rebuild the session is told again whether the microphone is usable:
            // present and not muted. The post brings the callback to this object's thread.
            CrossThread::post(this, [this, render] {
                if (_session.sendEnableMic)
                    _session.sendEnableMic(render->hasMic() && !render->micMuted());
            });
            QElapsedTimer waited;
            waited.start();
            // The tester should not open devices while the engine is still rebuilding. The limit
            // of ten seconds keeps the job, and the destructor waiting for it, from hanging if the
            // rebuild never ends.
            while (render->isReinitingNow() && waited.elapsed() < 10000)
                QThread::msleep(10);
        }
        if (testerIdle)
            _tester.reinit();
    });
    // A job that ends before this line is not missed: the watcher still emits finished for a
    // future that is already done.
    _deviceCheckWatcher.setFuture(_deviceCheck);
    updateAudioDevices();
}

// Writes the selection back after a list was reset, so that whatever shows it can find its row
// among the new entries. The row count serves the log only and is 0 without a list.
void AudioController::_echoCurrent(bool input)
{
    auto* list = devices(input ? _model->audioInDevices() : _model->audioOutDevices());
    const int count = list ? list->rowCount() : 0;
    if (input) {
        const int current = _model->currAudioIn();
        qCInfo(audioController) << "modelReset(in): re-emitting currAudioIn=" << current << "modelCount=" << count;
        _model->setCurrAudioIn(current);
    } else {
        const int current = _model->currAudioOut();
        qCInfo(audioController) << "modelReset(out): re-emitting currAudioOut=" << current << "modelCount=" << count;
        _model->setCurrAudioOut(current);
    }
}

} // namespace Controllers
