// The application controller's reactions to the stream host's control messages, and the
// status report that answers the host's request.
#include "controller/Controller.h"

#include "base/Conf.h"
#include "base/Gzip.h"
#include "controllers/StreamingController.h"
#include "controllers/VideoRecorderController.h"
#include "events/Events.h"
#include "net/BitrateController.h"
#include "net/Client.h"
#include "net/NetManager.h"
#include "net/SpeedTester.h"
#include "net/Statistic.h"
#include "net/Streamer.h"
#include "net/Tracert.h"
#include "net/WSClientMessage.h"
#include "platform/Info.h"
#include "video/ffmpeg/MacosDecoder.h"
#include "video/rs/Decoder.h"
#include "view/SettingsModel.h"
#include "view/SpeedtestModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>

#include <limits>

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace Global {

namespace {

using Core::Net::WSClientMessage;

// An absent key, a value of another type and a document that is not an object all give an empty
// string, so a caller cannot tell these cases apart and has to accept an empty text. The value is
// read only after the checks, because get on the wrong type would throw.
QString textOf(const nlohmann::json& json, const char* key)
{
    const auto it = json.is_object() ? json.find(key) : json.end();
    return json.is_object() && it != json.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                                   : QString();
}

// Only a real JSON boolean counts: the number 1 or the text "true" gives the fallback, just as a
// missing key does. The caller thereby chooses what silence from the host means.
bool boolOf(const nlohmann::json& json, const char* key, bool fallback)
{
    const auto it = json.is_object() ? json.find(key) : json.end();
    return json.is_object() && it != json.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// The host's cursor file, kept only within the bounds of an ordinary cursor. Its picture
// is no larger than a cursor's directory allows (256 pixels a side): only the cursor reader
// reads it (BCursor), never a decoder chosen from the content.
bool cursorImageAcceptable(const QByteArray& image)
{
    // The size is measured on the final picture, after any decompression. The test for emptiness
    // matters because fromBase64 skips characters it does not know, so a text without a single
    // valid one decodes to nothing instead of failing.
    return !image.isEmpty() && image.size() <= Controller::cMaxCursorInflated;
}

} // namespace

// Listeners run in the order they were added, at the end of _onMessage and on its thread. The list
// has no lock, so add to it on that thread. Whatever a listener captures has to live as long as
// messages can arrive.
void Controller::addWSMessageListener(std::function<void(const WSClientMessage&)> listener)
{
    _wsMessageListeners.push_back(std::move(listener));
}

// Queued from the control client, so it runs on the controller's own thread. The order is fixed: a
// pending quit, the session check, the handler for the action, then the listeners. A return inside
// this method keeps the message from the listeners, while a return inside a handler does not.
void Controller::_onMessage(const WSClientMessage& message)
{
    // Tested ahead of the session check because exitSession also stops the session, so the message
    // that should end the app usually finds none active. The exchange clears the flag, so a second
    // queued message does not quit again.
    if (_quitOnNextMessage.exchange(false)) {
        _cursorCommander.restoreSystemCursor();
        QCoreApplication::quit();
        return;
    }
    // Drops messages that were queued before a teardown and delivered after it: _teardown clears
    // this flag as its last step.
    if (!_sessionActive.load())
        return;
    // The text of this message holds the key itself, so only the name of the action goes to the
    // log.
    if (message.action == WSClientMessage::EncryptionKey)
        qCDebug(controller) << "Message from WSClient:" << message.strAction(message.action);
    else
        qCDebug(controller) << "Message from WSClient:" << message.message();
    switch (message.action) {
    case WSClientMessage::Terminating:
        _onTerminate(message);
        break;
    case WSClientMessage::Cursor: {
        const nlohmann::json& json = message.json;
        // A hidden cursor named "none" is passed over completely: the return skips _onCursor and
        // the listeners too. A missing isVisible counts as hidden here, whereas "none" with
        // isVisible true goes on to _onCursor.
        if (textOf(json, "name") == QLatin1String("none") && !boolOf(json, "isVisible", false))
            return;
        _onCursor(message);
        break;
    }
    case WSClientMessage::Bitrate:
        _onBitrate(message);
        break;
    case WSClientMessage::Service: {
        qCInfo(controller) << "Service message:" << message.text;
        const auto it = message.json.is_object() ? message.json.find("time") : message.json.end();
        // Only a non-negative whole number is taken as the time; -5, 2.5, a text or a missing key
        // gives 0.
        const uint time =
            message.json.is_object() && it != message.json.end() && it->is_number_unsigned() ? it->get<uint>() : 0;
        emit serviceMessage(message.text, time);
        break;
    }
    case WSClientMessage::EncryptionKey:
        _onEncryptionKey(message);
        break;
    case WSClientMessage::LoadingProgress:
        _onLoadingProgress(message);
        break;
    case WSClientMessage::Status: {
        qCInfo(controller) << "Received StatusType";
        // The generation is taken here, before the task is queued. Read inside the task, it could
        // already belong to the next session, and the report would pass as current. The report
        // needs a pool thread because it sleeps while it waits.
        const quint64 generation = _sessionGeneration.load();
        _startTask([this, generation] { _sendStatusReport(generation); });
        break;
    }
    case WSClientMessage::SetStatus:
        _onSetStatus(message);
        break;
    case WSClientMessage::Framerate:
        // No handling of its own, but the break still lets the listeners have the message.
        break;
    }
    for (const auto& listener : _wsMessageListeners)
        listener(message);
}

// Decides between two ways on: another host, or the end of the session. The end is not carried out
// here; the slot that _connectSessionRoad ties to terminateMessage clears the presence and stops
// the session.
void Controller::_onTerminate(const WSClientMessage& message)
{
    const nlohmann::json& json = message.json;
    const Terminate term{textOf(json, "title"), textOf(json, "value"), textOf(json, "icon"), textOf(json, "code")};
    const auto timeIt = json.is_object() ? json.find("time") : json.end();
    const uint time =
        json.is_object() && timeIt != json.end() && timeIt->is_number_unsigned() ? timeIt->get<uint>() : 0;
    // The host has given its answer, so the wait for a picture must not run out on top of it and
    // start a second reaction.
    requestTimerStop(Timer::NoSync);
    qCWarning(controller) << "Received TERM" << term.title << "State:" << wsConnStateName(_wsConnState.load());
    // Stored before the branch, so the reason is also kept when the search moves on to another
    // host. startStreaming clears it.
    _savedTerminate = term;
    // These two codes lead to another host only before the first synchronised picture. For
    // example, "no_res" during a start sets LookingForWS and tries the next host without a
    // terminateMessage, while "no_res" in a running session ends it like any other code.
    if ((term.code == QLatin1String("no_res") || term.code == QLatin1String("no_apps")) && !_hadSync.load()) {
        _setWSConnState(LookingForWS);
        reconnectNextHost();
        return;
    }
    // Takes the wish that stopSession stored and resets it in one step, so it applies to a single
    // ending and does not leak into the next one.
    const bool feedback = _stopFeedback.exchange(false);
    _hadSync.store(false);
    emit terminateMessage(term.title, term.message, term.icon, time, feedback);
}

// A message can hide the cursor, bring a new picture, select a known picture by name, or merely
// show the cursor. A missing or non-boolean isVisible drops the whole message, since none of these
// can be chosen without it.
void Controller::_onCursor(const WSClientMessage& message)
{
    const nlohmann::json& json = message.json;
    // While an overlay is open the cursor belongs to the local interface, so the host's message
    // changes neither its picture nor its clipping. Without a model there is no overlay to ask
    // about and the message is handled.
    if (_model && !_model->noAnyOverlayVisible())
        return;
    if (!json.is_object() || !json.contains("isVisible") || !json.at("isVisible").is_boolean()) {
        qCWarning(controller) << "Cursor message without its visibility, dropped";
        return;
    }
    const bool visible = json.at("isVisible").get<bool>();
    if (!visible) {
        _cursorCommander.showCursor(false);
    } else {
        // Read before showCursor(true) below, which would hide the change from hidden to visible
        // that the mouse update depends on.
        const bool wasVisible = _cursorCommander.isVisible();
        const QString name = textOf(json, "name");
        // With "resource" the message carries a picture to be stored under the name; without it
        // the name refers to a picture received earlier. A visible message without a name just
        // shows the cursor.
        if (json.contains("name")) {
            qCDebug(controller) << "Received cursor:" << name;
            if (json.contains("resource")) {
                const QString resource = textOf(json, "resource");
                // The limit is applied to the text before decoding, which bounds the work that
                // follows. Base64 turns 4 characters into at most 3 bytes, so 4000 characters give
                // no more than 3000 bytes to decompress.
                if (resource.size() > cMaxCursorBase64) {
                    qCWarning(controller) << "Cursor" << name << "is too large, dropped";
                } else {
                    const QByteArray decoded = QByteArray::fromBase64(resource.toLatin1());
                    QByteArray image = decoded;
                    // Stays true for a picture that is not zipped, in which case image is already
                    // the decoded data. A missing "zipped" means not zipped.
                    bool ok = true;
                    if (boolOf(json, "zipped", false))
                        ok = Core::Gzip::decompress(decoded, image);
                    if (!ok) {
                        qCWarning(controller) << "Failed to decompress a cursor:" << name;
                    } else if (!cursorImageAcceptable(image)) {
                        qCWarning(controller) << "Cursor" << name << "exceeds the cursor bounds, dropped";
                    } else {
                        _cursorCommander.addCursor(name.toStdString(), image);
                        qCDebug(controller) << "Cursor" << name << "added successfully.";
                    }
                }
            } else if (name != QLatin1String("none") && !_cursorCommander.enableCursor(name.toStdString())) {
                // The name could not be enabled, so the host is told which cursor is missing. The
                // name "none" never gets here, as there is no picture to ask for.
                wsClient()->sendCursorMissed(name.toStdString());
            }
        }
        // Runs even when the picture was dropped above, so a bad picture costs the user its shape
        // but not a visible pointer.
        _cursorCommander.showCursor(true);
        // Only the step from hidden to visible updates the mouse. The argument is true only when
        // the window is active and the message has both X and Y; one coordinate alone is not
        // enough.
        if (!wasVisible && _events)
            _events->updateMouse(mainWindowIsActive() && json.contains("X") && json.contains("Y"));
    }
    // Reached for hidden and visible cursors alike, so clipping follows the window's activity
    // after each message that passed the checks.
    _cursorCommander.setCursorClipping(mainWindowIsActive());
}

// Passes one rate to the receiver, the statistics, the bitrate controller and the view. An
// unusable value returns before any of them is touched, so they do not end up with different
// rates.
void Controller::_onBitrate(const WSClientMessage& message)
{
    // The test below is written as !(x >= 0) so that a value that compares false with everything
    // is refused along with the negatives. The cast to unsigned is defined only within the tested
    // range, and it cuts fractions: 1.9 becomes 1.
    const auto it = message.json.is_object() ? message.json.find("value") : message.json.end();
    // A rate the unsigned counters cannot hold is no rate.
    if (!message.json.is_object() || it == message.json.end() || !it->is_number() || !(it->get<double>() >= 0) ||
        it->get<double>() > double(std::numeric_limits<unsigned>::max()))
        return;
    const auto bitrate = static_cast<unsigned>(it->get<double>());
    Core::Net::SpeedTester* tester = _netManager->speedTester();
    // The bandwidth is reported once per host, with the first rate that arrives after the speed
    // test has figures. While there are none the flag stays false and the next message tries
    // again; _teardown clears it for the next host.
    if (!_bandwidthReported.load() && tester && tester->hasSpeeds()) {
        const auto speeds = tester->speeds();
        wsClient()->sendBandwidth(static_cast<unsigned>(speeds.constFirst().second));
        _bandwidthReported.store(true);
    }
    // Zero means no start value yet, so later rates leave the first one alone until _teardown sets
    // it back to 0. The divisions are whole-number ones: 20000000 gives 19531, then 19. A rate
    // below 1048576 gives 0, so the next message sets the value again.
    if (VtrlUI::SettingsModel* settings = _model ? _model->settingsModel() : nullptr;
        settings && settings->bitrateStartValue() == 0.0f)
        settings->setBitrateStartValue(static_cast<float>(bitrate / 1024 / 1024));
    _videoReceiver->setMaxBitrate(bitrate);
    _statistic->receivedBitrate(bitrate);
    _bitrate->measure(0, static_cast<float>(bitrate));
    if (VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr)
        stream->setBitrate(currBitrate());
}

// Sends the off state as well as the on state, so the host need not assume one. It is on only with
// a microphone present and not muted.
void Controller::_sendMicState()
{
    wsClient()->sendEnableMic(_audioRender->hasMic() && !_audioRender->micMuted());
}

void Controller::_onEncryptionKey(const WSClientMessage& message)
{
    qCInfo(controller) << "Received enc key";
    // A key the receiver does not take is not acknowledged, and none of the announcements below go
    // out.
    if (!_videoReceiver->setEncKey(textOf(message.json, "value").toStdString()))
        return;
    Core::Net::Websocket::Client* client = wsClient();
    // The acknowledgement goes first, ahead of the input devices, the layout and the microphone
    // state. sendInitialInfo repeats those announcements after the status report, so a change to
    // one list probably concerns the other.
    client->sendEncryptionKeyOk();
    client->sendMouseConnected();
    client->sendKeyboardConnected();
    client->sendCursorMissedDefault();
    client->sendKeyboardLayout(Core::Sys::Info::currentKeyboardLayout());
    if (_events)
        _events->reportWindowActivity(std::nullopt);
    _sendMicState();
    if (_videoDecoder->bestFps() != 0)
        client->sendFramerate(static_cast<unsigned>(_videoDecoder->bestFps()));
}

void Controller::_onLoadingProgress(const WSClientMessage& message)
{
    // Here the message's JSON is the number itself, not an object with a "value". Anything but a
    // whole number counts as 0.
    const int progress = message.json.is_number_integer() ? message.json.get<int>() : 0;
    // Within LoadingSaves a figure smaller than the current one is ignored: at 40, a 30 changes
    // nothing. From any other state even a 0 is taken, because it is what moves the display into
    // LoadingSaves.
    if (progress >= _streaming->streamStartProgress_Curr() ||
        _streaming->streamStartProgress_State() != VtrlUI::StreamModel::LoadingSaves) {
        const quint64 generation = _sessionGeneration.load();
        // The change waits for the next turn of the event loop, and the session may end before
        // that; the generation check then drops it. The bar's range is 0 to 100, so 130 is shown
        // as 100.
        QTimer::singleShot(0, this, [this, progress, generation] {
            if (generation != _sessionGeneration.load())
                return;
            qCDebug(controller) << "Set progress to LoadingSaves value:" << progress;
            _streaming->setStreamStartProgress(VtrlUI::StreamModel::LoadingSaves, qBound(0, progress, 100), 100);
        });
    }
    // Loading counts as progress of a start; once the picture is in sync no start is waited for,
    // and restarting the waits would end a running session.
    if (!_hadSync.load()) {
        // Outside the progress test on purpose of effect: a repeated or smaller figure still shows
        // that the host is working, so it extends both waits.
        requestTimerStart(Timer::NoSync, _sessionGeneration.load());
        requestTimerStart(Timer::ReconnectWindow, _sessionGeneration.load());
    }
    _netManager->resetStreamTimers();
}

// The datagram size the host may set: a whole number the receiver can carry, or 0 for the
// receiver's default.
void Controller::_onSetStatus(const WSClientMessage& message)
{
    // Each field is optional and checked separately: one that is missing or of the wrong type
    // leaves its setting as it was and does not stop the others. The packet size is the exception,
    // since it is applied with or without a value from the host.
    const nlohmann::json& json = message.json;
    qCInfo(controller) << "Received SetStatus"
                       << "Type: " << QString::fromStdString(json.dump());
    const bool hasValue = json.is_object() && json.contains("value") && json.at("value").is_object();
    const nlohmann::json value = hasValue ? json.at("value") : nlohmann::json::object();
    // Starts from what _sendStatusReport stored, which is 0 when the probe saw no usable size. An
    // mtu from the host replaces it only after passing the checks below.
    int size = _measuredMtu.load();
    const char* source = "measured (server sent no mtu)";
    if (value.contains("mtu")) {
        const nlohmann::json& mtu = value.at("mtu");
        const bool integral = mtu.is_number_integer() || mtu.is_number_unsigned();
        // The -1 is a placeholder for a value that is not whole; 1400.0 written as a fraction is
        // refused like a text. Reading into long long keeps large numbers from being cut to a
        // valid-looking size before the range test.
        const long long wanted = integral ? mtu.get<long long>() : -1;
        // Both limits are included. Zero lies outside them but is accepted, because it asks for
        // the default.
        if (integral && (wanted == 0 || (wanted >= cMinMtu && wanted <= cMaxMtu))) {
            size = static_cast<int>(wanted);
            source = "accepted by the server";
        } else {
            qCWarning(controller) << "\tMTU" << mtu.dump().c_str() << "from the server is out of"
                                  << "range; keeping the measured value instead";
        }
    }
    int applied = size;
    if (!_videoReceiver->setPacketSize(static_cast<std::uint16_t>(size))) {
        qCWarning(controller) << "\tMTU" << size << "was refused by the RS"
                              << "decoder; falling back to the default packet size";
        applied = 0;
    }
    qCInfo(controller) << "\tMTU applied:" << applied << source << "| reported:" << _measuredMtu.load();
    // Placed after the packet size, so a message without a value still gets the measured size
    // applied. Everything below needs the value object.
    if (!hasValue) {
        qCWarning(controller) << "SetStatus doesnt have [value] field";
        return;
    }
    if (value.contains("framerate") && value.at("framerate").is_number()) {
        const double fps = value.at("framerate").get<double>();
        qCDebug(controller) << "\tWe got framerate: " << fps;
        VtrlUI::SettingsModel* settings = _model ? _model->settingsModel() : nullptr;
        // The host's rate is only a ceiling. With 144 from the host the user may switch, and gets
        // 120 if the box is checked and 60 if not; with 90 the result is 60 whatever the box says.
        if (fps >= 120) {
            if (settings)
                settings->setFpsCanSwitch(true);
            framerateChanged(settings && settings->fpsChecked() ? 120 : 60);
        } else {
            framerateChanged(60);
        }
    } else {
        qCWarning(controller) << "SetStatus doesnt have [value][framerate] field";
    }
    if (value.contains("svc") && value.at("svc").is_number_integer()) {
        const int svc = value.at("svc").get<int>();
        qCDebug(controller) << "\tWe got svc: " << svc;
        // The receiver and the decoder work on the same stream, so both get the same value; change
        // them together.
        _videoReceiver->setSvcType(svc);
        _videoDecoder->setSvcType(svc);
    } else {
        qCWarning(controller) << "SetStatus doesnt have [value][svc] field";
    }
    // A missing field counts as no driver, which gives a delay of 4 ms; with the driver it is 5
    // ms.
    const bool mouseDriver = boolOf(value, "mouse_drv", false);
    qCDebug(controller) << "\tWe got mouse_drv: " << mouseDriver;
    if (_events)
        _events->setMouseSendDelay(std::chrono::milliseconds(mouseDriver ? 5 : 4));
    if (value.contains("codec") && value.at("codec").is_string()) {
        const QString codec = textOf(value, "codec");
        VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr;
        // The test looks for the name anywhere in the text and is case-sensitive. H.265 is tried
        // first, so a text that names both codecs selects H.265.
        if (codec.contains(QLatin1String("h265"))) {
            qCDebug(controller) << "\tWe got h265!";
            if (stream)
                stream->setCodec(QStringLiteral("h265"));
            _videoReceiver->setCodecType(1);
            _videoDecoder->setPreferredCodec(AV_CODEC_ID_HEVC);
            if (_videoRecorder)
                _videoRecorder->setCodecID(AV_CODEC_ID_HEVC);
            // Comes last, once the view, the receiver, the preference and the recorder all name
            // the same codec, so the decoder is not reopened while they disagree.
            _videoDecoder->reinitWith265();
        } else if (codec.contains(QLatin1String("h264"))) {
            qCDebug(controller) << "\tWe got h264!";
            if (stream)
                stream->setCodec(QStringLiteral("h264"));
            // The receiver's number for the codec, 0 here and 1 for H.265, has to match the codec
            // id given to the decoder and the recorder.
            _videoReceiver->setCodecType(0);
            _videoDecoder->setPreferredCodec(AV_CODEC_ID_H264);
            if (_videoRecorder)
                _videoRecorder->setCodecID(AV_CODEC_ID_H264);
            _videoDecoder->reinitWith264();
        } else {
            // An unknown name reopens nothing, and the codec preference set earlier stays in
            // force.
            qCWarning(controller) << "\tCant parse SetStatus. We got: " << codec;
        }
    } else {
        qCWarning(controller) << "SetStatus doesnt have [value][codec] field";
    }
}

// A pool thread, for the attempt of generation: it waits for the speed test (bounded: the host
// waits for this answer, and a status with the figures known so far serves it better than
// none) and the datagram-size probe, and the answer goes out on the GUI thread only while that
// attempt lasts, so it can never reach the next host's socket.
void Controller::_sendStatusReport(quint64 generation)
{
    QElapsedTimer waited;
    waited.start();
    Core::Net::SpeedTester* tester = _netManager->speedTester();
    // Three things end the wait: the test finishes, the time limit passes, or the session changes.
    // Without the last, a pool thread would go on waiting for a report that is going to be
    // dropped.
    while (tester && tester->isTesting() && waited.elapsed() < cStatusSpeedWaitMs &&
           generation == _sessionGeneration.load())
        QThread::msleep(1);
    // Read before the GUI step below sets the preference to H.264; taken after it, the report
    // would name the fallback and not the codec this machine prefers.
    const QString codec = _videoDecoder->preferredCodecExtension();
    const QString gpu = Core::Sys::Info::gpuNameOpenGL();
    int size = streamer()->bestVideoPayload.load();
    // At most 20 rounds of 20 ms, so about 400 ms, ending with the first size that is not 0. If
    // the probe has already seen a packet there is no wait at all.
    for (int i = 0; size == 0 && i < 20 && generation == _sessionGeneration.load(); ++i) {
        QThread::msleep(20);
        size = streamer()->bestVideoPayload.load();
    }
    // A size the RS decoder would not take is reported as 0, the same as no measurement, so the
    // host is not offered a size that fails later.
    if (!Core::Video::RS::Decoder::packetSizeAcceptable(static_cast<std::uint16_t>(size)))
        size = 0;
    // Reading the layouts may take a few tries: here, not on the GUI thread.
    Core::Sys::Info::updateKeyboardLayouts();
    const unsigned layout = Core::Sys::Info::currentKeyboardLayout();
    // The values are captured by copy because this method may have returned by the time the step
    // runs on the GUI thread.
    runForSession(generation, [this, codec, gpu, size, layout] {
        // The host's SetStatus, which answers this, sets the final codec.
        _videoDecoder->setPreferredCodec(AV_CODEC_ID_H264);
        const VtrlUI::SettingsModel* settings = _model ? _model->settingsModel() : nullptr;
        const int framerateMax = settings && settings->fpsChecked() ? 120 : 60;
        int framerateTest = _videoDecoder->bestFps(codec == QLatin1String("h265") ? 0 : 1);
        // -1 is replaced by 120, so the marker itself is not sent to the host as a rate.
        if (framerateTest == -1)
            framerateTest = 120;
        const int bitrateMax = settings ? static_cast<int>(settings->bitrateValue()) : 0;
        bitrateMaxChanged(bitrateMax);
        const int bitrateTest = _model && _model->speedtestModel() ? _model->speedtestModel()->speedTest() : 0;
        // Stored before the report is sent, because _onSetStatus, which handles the answer, starts
        // from this value.
        _measuredMtu.store(size);
        qCDebug(controller) << "MTU probe: measured video payload =" << size
                            << (size != 0 ? "-> reporting in stream/status"
                                          : "(none observed - server keeps its default)");
        Core::Net::Websocket::Client* client = wsClient();
        client->sendStatus(_conf ? _conf->appVersionFull().toStdString() : std::string(), gpu.toStdString(), 3,
                           codec.toStdString(), bitrateMax, bitrateTest, framerateMax, framerateTest, size);
        client->sendRefreshRate(_statistic->refreshRate());
        client->sendScreenSize(_statistic->screenSize());
        qCDebug(controller) << "\t\tSending initial info to the server...";
        // Called inside the same step, so the announcements follow the status on the same
        // connection and under the same generation check. The layout was read on the pool thread
        // and is only passed along.
        sendInitialInfo(layout);
    });
}

// GUI thread, within the attempt that the status report answered: every announcement, start
// and report here is the current host's.
void Controller::sendInitialInfo(unsigned layout)
{
    if (_events)
        _events->reportWindowActivity(std::nullopt);
    Core::Net::Websocket::Client* client = wsClient();
    client->sendMouseConnected();
    client->sendKeyboardConnected();
    client->sendCursorMissedDefault();
    client->sendKeyboardLayout(layout);
    _sendMicState();
    if (_tracert) {
        // Recorded before the start, so the trace already has its session noted when its first
        // result arrives.
        _tracertGeneration = _sessionGeneration.load();
        _tracert->start(client->getJustHost());
    }
    if (_events) {
        // Input is started before the connected pads are announced. After a teardown their ids are
        // forgotten, so each host gets the announcement anew.
        _events->start();
        _events->sendConnectedControllers();
    }
    _statistic->updateStartStream();
    _statistic->sendInitialStatistic();
    client->sendKeyboardLayout(layout);
    _cursorCommander.setCursorClipping(mainWindowIsActive());
}

// One object per hop: its number, and the host name, the address and the mean round trip.
nlohmann::json Controller::tracertRoute(const std::vector<Core::Net::Tracert::Hop>& hops)
{
    // Created as an array, so a trace without hops is sent as [] and not as null. The order of the
    // hops is kept. Hop 3 with a mean of 12.3456 becomes {"3": "name (address) 12.346 ms"}.
    nlohmann::json route = nlohmann::json::array();
    for (const Core::Net::Tracert::Hop& hop : hops)
        route.push_back({{std::to_string(hop.number),
                          QString::asprintf("%s (%s) %.3f ms", hop.name.c_str(), hop.address.c_str(), double(hop.rtt))
                              .toStdString()}});
    return route;
}

// Sends the hops gathered so far; without a tracer nothing is sent.
void Controller::_sendTracert()
{
    if (_tracert)
        wsClient()->sendTraceroute(tracertRoute(_tracert->hops()));
}

} // namespace Global
