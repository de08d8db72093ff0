#include "controllers/StreamingController.h"

#include "base/CrossThread.h"
#include "cloud/actions/streaming/GatewayList.h"
#include "cloud/actions/streaming/GetStreamingGatewayDetails.h"
#include "cloud/actions/streaming/StartStreamingWeb.h"
#include "cloud/actions/streaming/StopSession.h"
#include "controllers/IController.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QLoggingCategory>
#include <QThreadPool>

Q_LOGGING_CATEGORY(streamingCtrl, "Controllers::Streaming")

namespace Controllers {

StreamingController::StreamingController(Global::IController* controller, QObject* parent)
    : QObject(parent),
      _controller(controller)
{
}

VtrlUI::StreamModel* StreamingController::_streamModel() const
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    return model ? model->streamModel() : nullptr;
}

void StreamingController::setStreamStartProgress(VtrlUI::StreamModel::StreamStartState state, int current, int count)
{
    CrossThread::post(this, [this, state, current, count] {
        if (VtrlUI::StreamModel* stream = _streamModel())
            stream->setStreamStartProgress(VtrlUI::StreamModel::packStartProgress(state, current, count));
    });
}

void StreamingController::setStreamStartProgress_Curr(int current)
{
    CrossThread::post(this, [this, current] {
        VtrlUI::StreamModel* stream = _streamModel();
        if (!stream)
            return;
        const long progress = stream->streamStartProgress();
        stream->setStreamStartProgress(
            VtrlUI::StreamModel::packStartProgress(VtrlUI::StreamModel::startProgressState(progress), current,
                                                   VtrlUI::StreamModel::startProgressCount(progress)));
    });
}

VtrlUI::StreamModel::StreamStartState StreamingController::streamStartState() const
{
    const VtrlUI::StreamModel* stream = _streamModel();
    return stream ? VtrlUI::StreamModel::startProgressState(stream->streamStartProgress()) : VtrlUI::StreamModel::Idle;
}

int StreamingController::streamStartProgressCurr() const
{
    const VtrlUI::StreamModel* stream = _streamModel();
    return stream ? VtrlUI::StreamModel::startProgressCurrent(stream->streamStartProgress()) : 0;
}

void StreamingController::setSession(Cloud::Messages::Sender* sender, Core::User* user)
{
    _sender = sender;
    _user = user;
}

bool StreamingController::startStreaming(unsigned gameId)
{
    if (_streamStartingV2.load())
        return true;
    if (!_sender || !_user)
        return false;
    qCDebug(streamingCtrl) << "Requesting stream start:" << gameId;
    Cloud::Actions::Streaming::StartStreamingWeb start(gameId);
    if (!start.execute(_sender))
        return false;
    if (!start.getURL().empty()) {
        _user->setStreamInfo(start.getURL(), start.getSessionID());
        qCDebug(streamingCtrl) << "Got the game session ID: " << QString::fromStdString(start.getSessionID());
    }
    return true;
}

bool StreamingController::getStreamingDetails()
{
    clearPreferred();
    if (!_sender || !_user)
        return false;
    qCDebug(streamingCtrl) << "Requesting stream details...";
    Cloud::Actions::Streaming::GetStreamingGatewayDetails details(_user->streamSessionID());
    if (!details.execute(_sender))
        return false;
    const nlohmann::json reply = details.jsonResp();
    if (!reply.is_object() || !reply.contains("data"))
        return false;
    _user->setQueryString(details.getQueryString());
    const nlohmann::json& data = reply.at("data");
    if (data.is_object() && data.contains("gw") && data.at("gw").is_string()) {
        const std::string gateway = data.at("gw").get<std::string>();
        qCDebug(streamingCtrl) << "Got preferred GW:" << QString::fromStdString(gateway);
        std::lock_guard<std::mutex> guard(_lock);
        _preferredGW = gateway;
    }
    return true;
}

bool StreamingController::fetchGatewayList()
{
    if (_streamStartingV2.load())
        return true;
    if (!_sender)
        return false;
    Cloud::Actions::Streaming::GatewayList request;
    const bool ok = request.execute(_sender);
    _gatewayListCode.store(request.resCode());
    if (ok) {
        const nlohmann::json reply = request.jsonResp();
        std::lock_guard<std::mutex> guard(_lock);
        _gateways = reply.is_object() && reply.contains("data") ? reply.at("data") : nlohmann::json::array();
    }
    return ok;
}

nlohmann::json StreamingController::gatewayList() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _gateways;
}

int StreamingController::gatewaysCount() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _gateways.is_array() ? static_cast<int>(_gateways.size()) : 0;
}

int StreamingController::gatewaysCount(bool priority) const
{
    std::lock_guard<std::mutex> guard(_lock);
    if (!_gateways.is_array())
        return 0;
    int count = 0;
    for (const nlohmann::json& entry : _gateways) {
        const auto it = entry.is_object() ? entry.find("priority") : entry.end();
        if (entry.is_object() && it != entry.end() && it->is_boolean() && it->get<bool>() == priority)
            ++count;
    }
    return count;
}

bool StreamingController::hasPreferredGW() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return !_preferredGW.empty();
}

std::string StreamingController::preferredGW() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _preferredGW;
}

void StreamingController::clearPreferred()
{
    std::lock_guard<std::mutex> guard(_lock);
    _preferredGW.clear();
}

void StreamingController::stopSession(const std::string& sessionId)
{
    Cloud::Messages::Sender* sender = _sender;
    if (!sender)
        return;
    QThreadPool::globalInstance()->start([sender, sessionId] {
        qCDebug(streamingCtrl) << "Sending stop session to cloud:" << QString::fromStdString(sessionId);
        Cloud::Actions::Streaming::StopSession stop(sessionId);
        stop.execute(sender);
    });
}

void StreamingController::toggleMicByShortcut()
{
    _micMuted = !_micMuted;
    emit micToggledByShortcut(_micMuted);
}

} // namespace Controllers
