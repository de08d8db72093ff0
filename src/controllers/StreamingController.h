#pragma once

#include "view/StreamModel.h"

#include <QObject>

#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>
#include <string>

namespace Cloud::Messages {
class Sender;
}
namespace Core {
class User;
}
namespace Global {
class IController;
}
namespace VtrlUI {
class ModalDialogs;
class PageManager;
} // namespace VtrlUI

namespace Controllers {

// The stream start and stop flow ("streamingCtrl").
class StreamingController : public QObject
{
    Q_OBJECT
public:
    explicit StreamingController(Global::IController* controller, QObject* parent = nullptr);

    void setPageManager(VtrlUI::PageManager* pageManager) { _pageManager = pageManager; }
    VtrlUI::PageManager* pageManager() const { return _pageManager; }
    void setModals(VtrlUI::ModalDialogs* modals) { _modals = modals; }
    VtrlUI::ModalDialogs* modals() const { return _modals; }

    // The start progress of a connecting stream on the stream model. Any thread: the model
    // changes on the GUI thread.
    void setStreamStartProgress(VtrlUI::StreamModel::StreamStartState state, int current, int count);
    // Moves the current step, keeping the state and the step count.
    void setStreamStartProgress_Curr(int current);
    VtrlUI::StreamModel::StreamStartState streamStartState() const;
    int streamStartProgressCurr() const;

    // The session start's requests to the service. They block: pool threads only. The REST
    // sender and the user are set once, before the first start.
    void setSession(Cloud::Messages::Sender* sender, Core::User* user);
    // Stores the stream address and the session id of the reply in the user.
    bool startStreaming(unsigned gameId);
    // The query string of the control connection and, optionally, the preferred gateway.
    bool getStreamingDetails();
    bool fetchGatewayList();
    int lastGatewayListCode() const { return _gatewayListCode.load(); }
    nlohmann::json gatewayList() const;
    int gatewaysCount() const;
    // Entries whose "priority" is that boolean.
    int gatewaysCount(bool priority) const;
    bool hasPreferredGW() const;
    std::string preferredGW() const;
    void clearPreferred();
    // On the global pool; the result is not used.
    void stopSession(const std::string& sessionId);
    // Set while a start through the game queue is under way.
    void setStreamStartingV2(bool on) { _streamStartingV2.store(on); }
    bool isStreamStartingV2() const { return _streamStartingV2.load(); }

    // Flips the microphone's mute from the keyboard shortcut.
    void toggleMicByShortcut();
    bool micMuted() const { return _micMuted; }

signals:
    void micToggledByShortcut(bool muted);

private:
    VtrlUI::StreamModel* _streamModel() const;

    Global::IController* _controller;
    VtrlUI::PageManager* _pageManager = nullptr;
    VtrlUI::ModalDialogs* _modals = nullptr;
    bool _micMuted = false;

    Cloud::Messages::Sender* _sender = nullptr;
    Core::User* _user = nullptr;
    mutable std::mutex _lock;
    nlohmann::json _gateways;
    std::string _preferredGW;
    std::atomic<int> _gatewayListCode{0};
    std::atomic<bool> _streamStartingV2{false};
};

} // namespace Controllers
